// The backend client against the built-in service and against the real services (Parse Server on
// PostgreSQL and an S3 server), with the same expectations: what the game relies on must hold on
// both, and where they could differ (an expired session, paging after an update, the heartbeat's
// body) it is tested here.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <set>
#include <sstream>

#include "platform/DataDir.h"
#include "platform/HttpClient.h"
#include "platform/HttpTestSupport.h"
#include "platform/TempFolder.h"
#include "platform/backend/BackendServices.h"
#include "platform/backend/ParseClient.h"
#include "platform/backend/StorageSignature.h"

namespace {

using namespace platform::backend;
using backend_testing::ServiceUnderTest;
using platform::Json;

constexpr std::string_view kEditionId = "Wm4KxpZq7R";
constexpr std::string_view kPassword = "482915";

// Everything logged while it lives, at every level; the log is as it was afterwards, also when a
// test stops half way.
class LogCapture {
  public:
    // Adds its sink beside those the default logger has, so the usual output goes on. level_ is
    // read in the initialiser list, before set_level below overwrites the level.
    LogCapture()
        : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(text_)), level_(spdlog::get_level()) {
        spdlog::default_logger()->sinks().push_back(sink_);
        spdlog::set_level(spdlog::level::trace);
    }
    ~LogCapture() {
        spdlog::set_level(level_);
        auto& sinks = spdlog::default_logger()->sinks();
        // Takes out this object's sink alone. The logger would otherwise keep it alive through its
        // shared_ptr and write into text_ after that stream is gone.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    std::string Text() const { return text_.str(); }

  private:
    // Declared before sink_, which holds a reference to it: members are built in this order and
    // destroyed in reverse.
    std::ostringstream text_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
    spdlog::level::level_enum level_;
};

// True means that the task has ended, not that it went well; callers look at IsCompleted,
// IsFaulted or Error next. No test in this fixture calls Update, so the poll relies on IsDone
// noticing the answer by itself.
template <class T>
bool Finish(const Task<T>& task) {
    return platform::testing::PollUntil([&] { return task.IsDone(); });
}

// Runs its tests once for each service name. SetUp picks the service and a clock that agrees with
// it; the helpers build clients on that one transport, so several clients in a test can stand for
// other players or for later runs of the game.
class ParseClientTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "Real") {
            auto real = backend_testing::RealServices();
            // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test meets
            // the null dataDir_ this leaves.
            if (!real)
                GTEST_SKIP() << "the real services are not running: ./test starts them (TESSORA_SERVICES)";
            service_ = std::move(*real);
            clock_ = std::make_shared<platform::SystemClock>();
        } else {
            // Made before the service, which gets the same clock: requests dated with clock_ then
            // agree with the service's own time, which stands at noon on 5 March 2031.
            clock_ = std::make_shared<platform::ManualClock>(*platform::DateTime::FromCivil(2031, 3, 5, 12));
            service_ = backend_testing::BuiltInService(clock_);
        }
        dataDir_ = std::make_unique<platform::DataDir>(platform::DataDir::Open(folder_.path()).value());
    }

    // The game's own settings: no master key.
    ParseSettings GameSettings() const {
        ParseSettings s = service_.settings;
        s.masterKey.clear();
        return s;
    }
    // Clients given a directory share its currentUser file, which is how a test plays a restart: a
    // second client on dataDir_ starts as the player the first one left. The directory goes in as
    // a plain pointer; the fixture owns it, so it outlives clients that are locals of a test.
    std::unique_ptr<ParseClient> Client(ParseSettings settings, const platform::DataDir* dir = nullptr) {
        return std::make_unique<ParseClient>(std::move(settings), service_.transport, dir);
    }

    // A new player signed up through the client, with its state row.
    ParseUser SignUp(ParseClient& client, ParseObject* stateOut = nullptr) {
        ParseObject state("UserState");
        state.Set("purchaseState", "");
        ParseUser user = ParseUser::Create();
        user.SetUsername(backend_testing::UniqueName("p"));
        user.SetPassword(kPassword);
        user.Set("appID", kEditionId);
        user.Set("displayName", "Player0427");
        // The row hangs on the user before SignUp runs, so one call stores both.
        user.Set("userState", state);
        auto task = client.SignUp(user);
        EXPECT_TRUE(Finish(task));
        EXPECT_TRUE(task.IsCompleted()) << task.Error().code << " " << task.Error().message;
        // Copies of a ParseObject refer to the same row, so the caller's copy shows the id it was
        // given and whether later changes have been saved.
        if (stateOut) *stateOut = state;
        // A failed sign-up yields a default ParseUser, so callers check IsValid before they go on.
        return task.IsCompleted() ? task.Result() : ParseUser();
    }

    // Makes a session dead the way the backend does when it expires: another client ends it.
    void EndSession(const std::string& token) {
        // This client has no data directory, so its log out ends the session on the backend and
        // leaves the currentUser file as it was. The client under test still holds the dead token
        // and learns of it from its next request. A failing ASSERT returns from this helper only,
        // not from the test.
        auto other = Client(GameSettings());
        auto became = other->Become(token);
        ASSERT_TRUE(Finish(became));
        ASSERT_TRUE(became.IsCompleted()) << became.Error().message;
        auto out = other->LogOut();
        ASSERT_TRUE(Finish(out));
    }

    ServiceUnderTest service_;
    std::shared_ptr<const platform::Clock> clock_;
    // Outlives dataDir_, which is declared later and so destroyed first.
    platform::testing::TempFolder folder_;
    std::unique_ptr<platform::DataDir> dataDir_;
};

TEST_P(ParseClientTest, SignUpSavesTheStateRowFirstAndTheRememberedPlayerSurvivesARestart) {
    auto client = Client(GameSettings(), dataDir_.get());
    ParseObject state;
    ParseUser user = SignUp(*client, &state);
    ASSERT_TRUE(user.IsValid());
    EXPECT_FALSE(state.IsNew()) << "the state row is saved before the account that points to it";
    EXPECT_FALSE(user.SessionToken().empty());
    EXPECT_TRUE(client->CurrentUser().SameObject(user));

    // Kept for the owner only, and without the password.
    struct stat info {};
    ASSERT_EQ(::stat((folder_.path() / "currentUser").c_str(), &info), 0);
    // The mask drops the file type bits of st_mode; 0600 is read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(dataDir_->ReadText("currentUser")->find(kPassword), std::string::npos);

    // Saving the player saves its changed state row with it.
    const std::string packs =
        R"({"purchaseStateArray": [{"categoryID": "Pk1MountVw", "isForcedownload": "false"}]})";
    // Changed through the test's own handle and not saved directly: Save(user) has to reach it
    // through the userState column, which the IsDirty check below confirms.
    state.Set("purchaseState", packs);
    user.Set("stateJSON", R"({"id": "x", "purchaseData": []})");
    auto saved = client->Save(user);
    ASSERT_TRUE(Finish(saved));
    ASSERT_TRUE(saved.IsCompleted()) << saved.Error().message;
    EXPECT_FALSE(state.IsDirty());

    // The next run finds the same player and reads what was saved.
    auto again = Client(GameSettings(), dataDir_.get());
    ParseUser remembered = again->CurrentUser();
    ASSERT_TRUE(remembered.IsValid());
    EXPECT_EQ(remembered.ObjectId(), user.ObjectId());
    EXPECT_EQ(remembered.SessionToken(), user.SessionToken());
    // The remembered player gives a pointer to the state row, so the row's columns are read with a
    // query on its id.
    auto pointer = remembered.GetObject("userState");
    ASSERT_TRUE(pointer);
    auto row = again->First(ParseQuery("UserState").WhereEqualTo("objectId", pointer->ObjectId()));
    ASSERT_TRUE(Finish(row));
    ASSERT_TRUE(row.IsCompleted()) << row.Error().message;
    EXPECT_EQ(row.Result().GetString("purchaseState").valueOr(""), packs);
    // Fetch fills the object it is given, so the columns are read from remembered and not from the
    // task's result.
    auto fetched = again->Fetch(remembered);
    ASSERT_TRUE(Finish(fetched));
    ASSERT_TRUE(fetched.IsCompleted());
    EXPECT_EQ(remembered.GetString("stateJSON").valueOr(""), R"({"id": "x", "purchaseData": []})");
    EXPECT_EQ(remembered.GetString("displayName").valueOr(""), "Player0427");
}

TEST_P(ParseClientTest, LogInLogOutAndTheErrorsOfAccounts) {
    auto first = Client(GameSettings());
    ParseUser user = SignUp(*first);
    ASSERT_TRUE(user.IsValid());

    auto client = Client(GameSettings(), dataDir_.get());
    // A wrong password must leave the client without a current user. It faults with the code that
    // First gives when no row matches.
    auto wrong = client->LogIn(user.Username(), "000000");
    ASSERT_TRUE(Finish(wrong));
    EXPECT_TRUE(wrong.IsFaulted());
    EXPECT_EQ(wrong.Error().code, parse_code::kObjectNotFound);
    EXPECT_FALSE(client->CurrentUser().IsValid());

    ParseUser twin = ParseUser::Create();
    twin.SetUsername(user.Username());
    twin.SetPassword(kPassword);
    auto taken = client->SignUp(twin);
    ASSERT_TRUE(Finish(taken));
    EXPECT_EQ(taken.Error().code, parse_code::kUsernameTaken);

    auto in = client->LogIn(user.Username(), std::string(kPassword));
    ASSERT_TRUE(Finish(in));
    ASSERT_TRUE(in.IsCompleted()) << in.Error().message;
    EXPECT_EQ(client->CurrentUser().ObjectId(), user.ObjectId());
    EXPECT_EQ(client->CurrentUser().GetString("appID").valueOr(""), kEditionId);
    EXPECT_TRUE(dataDir_->FileExists("currentUser"));

    // Log out has to clear both places that keep the player, memory and file; a file left behind
    // would bring the player back at the next start.
    auto out = client->LogOut();
    ASSERT_TRUE(Finish(out));
    EXPECT_TRUE(out.IsCompleted());
    EXPECT_FALSE(client->CurrentUser().IsValid());
    EXPECT_FALSE(dataDir_->FileExists("currentUser"));

    // Players' rows are private: nobody else reads them, by query or by id.
    auto others = client->Find(ParseQuery("_User").WhereEqualTo("username", user.Username()));
    ASSERT_TRUE(Finish(others));
    EXPECT_TRUE(others.IsCompleted());
    EXPECT_TRUE(others.Result().empty());
    // A query over rows it may not read completes with an empty list, while a fetch by id has no
    // such answer to give and faults.
    auto byId = client->Fetch(ParseObject::CreateWithoutData("_User", user.ObjectId()));
    ASSERT_TRUE(Finish(byId));
    EXPECT_EQ(byId.Error().code, parse_code::kObjectNotFound);
}

TEST_P(ParseClientTest, QueriesFilterOnValuesAndPointersIncludeCountAndFindTheFirstRow) {
    auto client = Client(GameSettings());
    // Fresh table names keep the counts below exact on a backend that still holds rows of earlier
    // runs.
    std::string kinds = backend_testing::UniqueName("Kind");
    std::string items = backend_testing::UniqueName("Item");
    ParseObject odd(kinds), even(kinds);
    odd.Set("label", "odd");
    even.Set("label", "even");
    for (int i = 0; i < 5; ++i) {
        ParseObject item(items);
        item.Set("name", "item" + std::to_string(i));
        item.Set("n", i);
        // Items 0, 2 and 4 get even, items 1 and 3 get odd, hence the 3 rows and the count of 2
        // expected below. The kinds are stored along with items 0 and 1; later items point to rows
        // that already have ids.
        item.Set("kind", i % 2 ? odd : even);
        auto saved = client->Save(item);  // saves its new kind first
        ASSERT_TRUE(Finish(saved));
        ASSERT_TRUE(saved.IsCompleted()) << saved.Error().message;
    }
    ASSERT_FALSE(odd.IsNew());

    auto byValue = client->Find(ParseQuery(items).WhereEqualTo("n", 3));
    ASSERT_TRUE(Finish(byValue));
    ASSERT_EQ(byValue.Result().size(), 1u);
    EXPECT_EQ(byValue.Result()[0].GetString("name").valueOr(""), "item3");

    // A pointer built from the table name and the row id alone filters like the row itself.
    auto byPointer =
        client->Find(ParseQuery(items)
                         .WhereEqualTo("kind", ParseObject::CreateWithoutData(kinds, even.ObjectId()))
                         .Include("kind"));
    ASSERT_TRUE(Finish(byPointer));
    ASSERT_EQ(byPointer.Result().size(), 3u);
    auto kind = byPointer.Result()[0].GetObject("kind");
    ASSERT_TRUE(kind);
    // Include brings the pointed-to row along with the item; without it the pointer would carry no
    // label to read.
    EXPECT_TRUE(kind->IsDataAvailable());
    EXPECT_EQ(kind->GetString("label").valueOr(""), "even");
    EXPECT_FALSE(byPointer.Result()[0].GetInt("name")) << "a text column is no integer";

    auto count = client->Count(ParseQuery(items).WhereEqualTo("kind", odd));
    ASSERT_TRUE(Finish(count));
    EXPECT_EQ(count.Result(), 2);

    // Finding nothing is a fault for First, though for Find an empty list is a good answer.
    auto none = client->First(ParseQuery(items).WhereEqualTo("name", "nobody"));
    ASSERT_TRUE(Finish(none));
    EXPECT_TRUE(none.IsFaulted());
    EXPECT_EQ(none.Error().code, parse_code::kObjectNotFound);
    // This row is part of the service's own data; the test does not make it.
    auto config = client->First(ParseQuery("Configurations").WhereEqualTo("appId", kEditionId));
    ASSERT_TRUE(Finish(config));
    ASSERT_TRUE(config.IsCompleted()) << config.Error().message;
    EXPECT_FALSE(config.Result().GetString("configuration").valueOr("").empty());

    // Paged reads see every row once, also after a row was updated (which moves it in the
    // backend's natural order).
    auto firstMade = client->First(ParseQuery(items).WhereEqualTo("n", 0));
    ASSERT_TRUE(Finish(firstMade));
    // n goes from 0 to 40 while name stays item0, so the names still tell the five rows apart in
    // the paged read.
    ParseObject moved = firstMade.Result();
    moved.Set("n", 40);
    auto updated = client->Save(moved);
    ASSERT_TRUE(Finish(updated));
    ASSERT_TRUE(updated.IsCompleted());
    std::set<std::string> seen;
    // Skips of 0, 2 and 4 give 2 + 2 + 1 rows. That is five in total, so a row shown twice means
    // that another was left out, and the set then has fewer than five names.
    for (int page = 0; page < 3; ++page) {
        auto rows = client->Find(ParseQuery(items).Limit(2).Skip(page * 2));
        ASSERT_TRUE(Finish(rows));
        for (const auto& r : rows.Result()) seen.insert(r.GetString("name").valueOr(""));
    }
    EXPECT_EQ(seen.size(), 5u);

    // n now holds 40, 1, 2, 3 and 4 across the rows, so the two highest are 40 and 4.
    auto ordered = client->Find(ParseQuery(items).OrderByDescending("n").Limit(2));
    ASSERT_TRUE(Finish(ordered));
    ASSERT_EQ(ordered.Result().size(), 2u);
    EXPECT_EQ(ordered.Result()[0].GetInt("n").valueOr(-1), 40);
    EXPECT_EQ(ordered.Result()[1].GetInt("n").valueOr(-1), 4);
}

TEST_P(ParseClientTest, AQueryWithoutALimitGivesAHundredRows) {
    auto client = Client(GameSettings());
    std::string rows = backend_testing::UniqueName("Many");
    // One row more than a query gives by default, so a missing default or an ignored Limit(1000)
    // shows as a difference of one.
    for (int i = 0; i < 101; ++i) {
        ParseObject row(rows);
        row.Set("i", i);
        auto saved = client->Save(row);
        ASSERT_TRUE(Finish(saved));
        ASSERT_TRUE(saved.IsCompleted());
    }
    auto found = client->Find(ParseQuery(rows));
    ASSERT_TRUE(Finish(found));
    EXPECT_EQ(found.Result().size(), 100u);
    auto all = client->Find(ParseQuery(rows).Limit(1000));
    ASSERT_TRUE(Finish(all));
    EXPECT_EQ(all.Result().size(), 101u);
    // Count is not bound by the default limit: it reports 101 where the plain Find gave 100.
    auto counted = client->Count(ParseQuery(rows));
    ASSERT_TRUE(Finish(counted));
    EXPECT_EQ(counted.Result(), 101);
}

TEST_P(ParseClientTest, AnExpiredSessionLogsTheRememberedPlayerInAgainAndNoSecretIsLogged) {
    // First in the test, so it is destroyed last and still listens while the clients go away.
    LogCapture log;
    ParseSettings settings = GameSettings();
    settings.reloginPassword = std::string(kPassword);
    auto client = Client(settings, dataDir_.get());
    ParseUser user = SignUp(*client);
    ASSERT_TRUE(user.IsValid());
    std::string oldToken = user.SessionToken();
    EndSession(oldToken);

    // The configuration query carries the dead session and is refused until the player has
    // logged in again.
    auto config = client->Find(ParseQuery("Configurations").WhereEqualTo("appId", kEditionId));
    // The caller sees a single task that completes: the refusal, the new log in and the repeated
    // query all happen inside it.
    ASSERT_TRUE(Finish(config));
    ASSERT_TRUE(config.IsCompleted()) << config.Error().code << " " << config.Error().message;
    EXPECT_FALSE(config.Result().empty());
    std::string newToken = client->CurrentUser().SessionToken();
    EXPECT_FALSE(newToken.empty());
    EXPECT_NE(newToken, oldToken);

    // A later run knows only the shared password from its settings, and recovers all the same.
    auto nextRun = Client(settings, dataDir_.get());
    EXPECT_EQ(nextRun->CurrentUser().SessionToken(), newToken) << "the new session was remembered";
    EndSession(newToken);
    // Takes nextRun's own player, whose session has just been ended, and not the one that belongs
    // to the first client.
    user = nextRun->CurrentUser();
    user.Set("displayName", "Player1234");
    auto saved = nextRun->Save(user);
    ASSERT_TRUE(Finish(saved));
    EXPECT_TRUE(saved.IsCompleted()) << saved.Error().code << " " << saved.Error().message;

    // Without a password to log in with, anonymous queries still go through; the player's own
    // save cannot.
    auto stranded = Client(GameSettings(), dataDir_.get());
    EndSession(stranded->CurrentUser().SessionToken());
    auto anonymous = stranded->Count(ParseQuery("Configurations"));
    ASSERT_TRUE(Finish(anonymous));
    EXPECT_TRUE(anonymous.IsCompleted()) << anonymous.Error().message;
    ParseUser strandedUser = stranded->CurrentUser();
    strandedUser.Set("displayName", "Player9999");
    auto refused = stranded->Save(strandedUser);
    ASSERT_TRUE(Finish(refused));
    EXPECT_TRUE(refused.IsFaulted());

    std::string text = log.Text();
    // An empty capture would pass the search for secrets below without proving anything, so the
    // log must first show the new log in.
    EXPECT_NE(text.find("logging in again"), std::string::npos) << text;
    for (const std::string& secret : {std::string(kPassword), oldToken, newToken, settings.applicationId,
                                      settings.restKey, settings.clientKey}) {
        // find returns 0 for an empty string, so a key that is not set would count as found, and
        // na would turn up inside ordinary words such as name.
        if (secret.empty() || secret == "na") continue;
        EXPECT_EQ(text.find(secret), std::string::npos) << "a secret reached the log:\n" << text;
    }
}

TEST_P(ParseClientTest, FilesNeedTheMasterKeyAndAreFetchedByTheirAddress) {
    auto tools = Client(service_.settings);
    // The length 10 is four letters, a zero byte and five letters. Without it the string would
    // stop at the zero and hold four bytes, and the test would not show that binary content
    // survives.
    const std::string bytes = std::string("LZMA\0bytes", 10);
    auto uploaded = tools->UploadFile("metaServer.lzma", bytes, "application/octet-stream");
    ASSERT_TRUE(Finish(uploaded));
    ASSERT_TRUE(uploaded.IsCompleted()) << uploaded.Error().code << " " << uploaded.Error().message;
    // Searched for and not compared whole, since Parse Server puts a prefix before the name it is
    // given.
    EXPECT_NE(uploaded.Result().name.find("metaServer.lzma"), std::string::npos);

    // A file column holds it; its address is fetched with no headers at all.
    ParseObject row(backend_testing::UniqueName("Meta"));
    row.Set("metaFile", uploaded.Result());
    auto saved = tools->Save(row);
    ASSERT_TRUE(Finish(saved));
    // No filter is needed: the table name is new, so this row is the only one in it.
    auto read = tools->First(ParseQuery(row.ClassName()));
    ASSERT_TRUE(Finish(read));
    auto file = read.Result().GetFile("metaFile");
    ASSERT_TRUE(file);
    // A plain HttpClient on the same transport, so that no ParseClient adds its headers to the
    // request.
    platform::HttpClient http(service_.transport);
    auto got = http.Get(file->url);
    ASSERT_TRUE(platform::testing::WaitDone(got));
    ASSERT_TRUE(got.Succeeded()) << (got.GetError() ? got.GetError()->message : "");
    EXPECT_EQ(got.Body(), bytes);

    auto anyone = Client(GameSettings());
    auto refused = anyone->UploadFile("x.txt", "x", "text/plain");
    ASSERT_TRUE(Finish(refused));
    EXPECT_TRUE(refused.IsFaulted());
}

TEST_P(ParseClientTest, CloudFunctionsAndTheHeartbeatBody) {
    auto client = Client(GameSettings());
    auto time = client->CallFunction("updateTime");
    ASSERT_TRUE(Finish(time));
    ASSERT_TRUE(time.IsCompleted()) << time.Error().message;
    EXPECT_EQ(time.Result()["status"], 2000);
    auto serverTime = time.Result()["data"]["serverTime"];
    ASSERT_TRUE(serverTime.is_number());
    // 600000 ms is ten minutes either way, room for a real server whose clock differs from this
    // machine's. A double holds millisecond times of this size exactly.
    EXPECT_NEAR(serverTime.get<double>(), static_cast<double>(clock_->NowUtc().UnixMilliseconds()), 600000.0);

    auto stats = client->CallFunction("getStatistics", Json{{"userCount", 100}});
    ASSERT_TRUE(Finish(stats));
    ASSERT_TRUE(stats.IsCompleted()) << stats.Error().message;
    EXPECT_EQ(stats.Result()["status"], 2000);

    // The heartbeat posts one zero byte with the two backend headers: accepted as a form only.
    platform::HttpClient http(service_.transport);
    // Built by hand, outside CallFunction, so that the test controls body and headers; the content
    // type alone differs between the two calls.
    auto post = [&](std::string type) {
        std::vector<platform::HttpHeader> headers = {
            {"X-Parse-Application-Id", service_.settings.applicationId},
            {"X-Parse-REST-API-Key", service_.settings.restKey},
            {"Content-Type", type}};
        // The count makes a body of one byte; a string literal holding just the zero would convert
        // to an empty string and post nothing.
        return http.Post(client->FunctionsUrl() + "updateTime", std::string(1, '\0'), headers);
    };
    auto form = post("application/x-www-form-urlencoded");
    ASSERT_TRUE(platform::testing::WaitDone(form));
    ASSERT_TRUE(form.Succeeded()) << form.StatusCode() << " " << form.Body();
    auto envelope = platform::json::Parse(form.Body());
    ASSERT_TRUE(envelope);
    // The raw answer wraps the function's value in result. CallFunction takes that wrapper off,
    // which is why status was read directly above.
    EXPECT_EQ((*envelope)["result"]["status"], 2000);
    auto other = post("application/octet-stream");
    ASSERT_TRUE(platform::testing::WaitDone(other));
    EXPECT_EQ(other.StatusCode(), 400);
}

TEST_P(ParseClientTest, StorageAnswersSignedRequestsSignedOverTheEncodedKey) {
    platform::HttpClient http(service_.transport);
    // Callers pass the plain key, and it is encoded for the address here. storageUrl ends in a
    // slash, so the two join without another.
    auto get = [&](const std::string& key, std::vector<platform::HttpHeader> headers) {
        auto handle = http.Get(service_.storageUrl + EncodeStorageKey(key), std::move(headers));
        EXPECT_TRUE(platform::testing::WaitDone(handle));
        return handle;
    };
    std::string key = service_.keyWithBlanks;
    std::string expected = service_.keyWithBlanksBytes;
    if (key.empty()) {
        // The sample catalogue has no blanks in its keys; a missing key with blanks still shows
        // which signature the storage accepts (404) and which it refuses (403).
        key = "packs/garden-flowers/thumb_c/1.jpg";
        // The key doubles as a path below the catalogue folder, so the file on disk is what the
        // storage has to answer with.
        expected = std::string(platform::AsText(
            platform::ReadWholeFile(backend_testing::CatalogueDir() / key, 64u << 20).value()));
    }
    auto signedGet = get(key, SignedStorageGetHeaders(service_.storage, key, clock_->NowUtc()));
    ASSERT_TRUE(signedGet.Succeeded()) << signedGet.StatusCode() << " " << signedGet.Body();
    EXPECT_EQ(signedGet.Body(), expected);

    // The bucket is private, as the game's is; the S3 server of the tests lets anyone read.
    if (service_.local) {
        EXPECT_EQ(get(key, {}).StatusCode(), 403);
    }
    // The access key id stays right and the secret alone is wrong, so the 403 comes from the
    // signature and not from an unknown id.
    StorageCredentials wrong = service_.storage;
    wrong.secretAccessKey = "not the secret";
    EXPECT_EQ(get(key, SignedStorageGetHeaders(wrong, key, clock_->NowUtc())).StatusCode(), 403);

    std::string blank =
        service_.keyWithBlanks.empty() ? "packs/Forest Walk/images.zip" : service_.keyWithBlanks;
    // Formatted once: the signed text and the x-amz-date header have to carry the same string, and
    // two readings of a running clock could fall in different seconds.
    std::string date = clock_->NowUtc().FormatHttp();
    // Signs by hand, so that the test can choose which spelling of the key goes into the signature
    // while get puts the encoded one in the address.
    auto signOver = [&](std::string_view signedKey) {
        std::string signature =
            StorageSignature(service_.storage.secretAccessKey,
                             StorageStringToSign("GET", date, service_.storage.bucket, signedKey));
        return std::vector<platform::HttpHeader>{
            {"x-amz-date", date}, {"Authorization", "AWS " + service_.storage.accessKeyId + ":" + signature}};
    };
    EXPECT_EQ(get(blank, signOver(blank)).StatusCode(), 403) << "a signature over the raw key is refused";
    // A stored key answers 200. The sample path is not stored, hence 404; the 403 for the same
    // path just above shows that the signature is judged before the key is looked up.
    int encoded = get(blank, signOver(EncodeStorageKey(blank))).StatusCode();
    EXPECT_EQ(encoded, service_.keyWithBlanks.empty() ? 404 : 200);
}

// Real is the value SetUp compares with; any other selects the built-in service. The lambda makes
// the value the last part of the test's name, where gtest wants letters, digits and underscores
// only.
INSTANTIATE_TEST_SUITE_P(Services, ParseClientTest, ::testing::Values("BuiltIn", "Real"),
                         [](const auto& info) { return info.param; });

}  // namespace
