// What only the built-in service must do: keep its daily and premium packs current day after day,
// keep rows across restarts, start again from a damaged database, go offline on demand, and hold
// the rules of a real backend (session ends, column types, storage dates) on its own clock.
#include <gtest/gtest.h>

#include <set>

#include "local/LocalService.h"
#include "local/SqliteDb.h"
#include "platform/AtomicFile.h"
#include "platform/DataDir.h"
#include "platform/HttpClient.h"
#include "platform/HttpTestSupport.h"
#include "platform/Lzma.h"
#include "platform/TempFolder.h"
#include "platform/Utf16.h"
#include "platform/ZipExtract.h"
#include "platform/backend/BackendServices.h"
#include "platform/backend/ParseClient.h"
#include "platform/backend/StorageSignature.h"

namespace {

using namespace platform::backend;
using platform::DateTime;
using platform::Json;
namespace json = platform::json;

// Drives the built-in backend through the client classes, ParseClient and HttpClient, with the
// service itself handed to them as their transport. The fixture opens the service on a manual
// clock that the test shares, so moving the clock makes days, months or a year pass for the
// service too. Requests return tasks: Done waits for one and reports its error, while tests that
// expect a failure poll the task themselves. Tests about stored rows open the service more than
// once over the same temporary folder, and the earlier one has to be closed before the file is
// touched or opened again.
constexpr std::string_view kEditionId = "Wm4KxpZq7R";

// The reference points into what the task holds. Callers therefore copy the result or use it
// within the same statement, while a temporary task is still alive.
template <class T>
const T& Done(const Task<T>& task) {
    EXPECT_TRUE(platform::testing::PollUntil([&] { return task.IsDone(); }));
    EXPECT_TRUE(task.IsCompleted()) << task.Error().code << " " << task.Error().message;
    return task.Result();
}

// The template cannot take a Task<void>, because a reference to void is not a type, so tasks
// without a result need this overload.
void Done(const Task<void>& task) {
    EXPECT_TRUE(platform::testing::PollUntil([&] { return task.IsDone(); }));
    EXPECT_TRUE(task.IsCompleted()) << task.Error().code << " " << task.Error().message;
}

class LocalServiceTest : public ::testing::Test {
  protected:
    // A failed open is recorded here and comes back as null, so callers still assert the pointer
    // before using it. The seed and catalogue are the same at each call: two opens over one folder
    // differ just by what the folder holds and by the clock.
    std::shared_ptr<local::LocalService> Open(std::filesystem::path dataFolder = {}) {
        auto service = local::LocalService::Open({.catalogueDir = backend_testing::CatalogueDir(),
                                                  .dataFolder = std::move(dataFolder),
                                                  .clock = clock_,
                                                  .seed = 11});
        EXPECT_TRUE(service) << (service ? "" : service.message());
        return service ? *service : nullptr;
    }
    // The player "kept", signed up on a service over the test's folder that closes again; their id.
    std::string SignUpKeptPlayer() {
        auto service = Open(folder_.path());
        // An empty id tells the caller that nothing was signed up; callers assert on it before
        // going on.
        if (!service) return {};
        ParseClient client(SettingsOf(*service), service);
        ParseUser user = ParseUser::Create();
        user.SetUsername("kept");
        user.SetPassword("482915");
        // The id is built before the locals are destroyed, in the order user, client, service. The
        // service is released last, which leaves the database file to the next open.
        return Done(client.SignUp(user)).ObjectId();
    }
    // Address and keys come from the running service, so client and service agree on them. The
    // settings are returned by value, and a test may add to its copy before making a client.
    static ParseSettings SettingsOf(const local::LocalService& service) {
        const auto& c = service.Connection();
        return {.serverUrl = c.serverUrl,
                .applicationId = c.applicationId,
                .clientKey = c.clientKey,
                .restKey = c.restKey};
    }

    // The catalogue document as the game gets it: the row, its file, decompressed and decoded.
    struct Catalogue {
        // Read from the Configurations row, not from the MetaData row that carries the file.
        std::string version;
        // Pack returns pointers into this document, so the Catalogue must be kept as long as they
        // are used.
        Json document;
    };
    Catalogue Fetch(local::LocalService& service) {
        // The clients want a shared pointer but this method has a reference. The empty deleter
        // leaves ownership with the caller, whose service must outlive this call; the client and
        // http made from the pointer are locals and end with it.
        auto shared = std::shared_ptr<local::LocalService>(&service, [](auto*) {});
        ParseClient client(SettingsOf(service), shared);
        // The row has to match version, edition and platform together. Column names are matched as
        // spelled, "plateform" included.
        ParseObject row = Done(client.First(ParseQuery("MetaData")
                                                .WhereEqualTo("version", 52)
                                                .WhereEqualTo("appId", kEditionId)
                                                .WhereEqualTo("plateform", "Android")));
        ParseObject config =
            Done(client.First(ParseQuery("Configurations").WhereEqualTo("appId", kEditionId)));
        // The column holds JSON as text, so it needs a parse of its own before the version can be
        // read.
        auto settings = json::Parse(config.GetString("configuration").valueOr(""));
        platform::HttpClient http(shared);
        auto file = http.Get(row.GetFile("metaFile").valueOr({}).url);
        EXPECT_TRUE(platform::testing::WaitDone(file));
        auto bytes = platform::ToBytes(file.Body());
        // The order is fixed by how the file is packed: the LZMA layer comes off first, the bytes
        // inside are UTF-16 little-endian, and the decoded text is then parsed as JSON.
        auto text = platform::text::DecodeUtf16Le(platform::DecodeLzmaAlone(bytes).value()).value();
        return {json::Text(*settings, "metaDataVersionAndroid"), json::Parse(text).value()};
    }
    // Gives the first pack, in category order, that has the flag set, or null when none has. The
    // pointer is into the document passed in.
    static const Json* Pack(const Json& document, std::string_view flag) {
        for (const auto& category : json::List(document, "Categories"))
            for (const auto& pack : json::List(category, "subcategories"))
                if (json::Flag(pack, flag)) return &pack;
        return nullptr;
    }

    // Starts at noon on 5 March 2031, so a 24 hour step stays within the month and changes the day
    // alone.
    std::shared_ptr<platform::ManualClock> clock_ =
        std::make_shared<platform::ManualClock>(*DateTime::FromCivil(2031, 3, 5, 12));
    // GoogleTest builds a new fixture for each test, so files left here by one test are not seen
    // by another.
    platform::testing::TempFolder folder_;
};

TEST_F(LocalServiceTest, TheDailyAndPremiumPacksStayCurrentAndKeepTheirPicturesFromDayToDay) {
    auto service = Open();
    ASSERT_TRUE(service);
    Catalogue today = Fetch(*service);
    const Json* daily = Pack(today.document, "isDailyFree");
    ASSERT_TRUE(daily);
    EXPECT_EQ(json::Text(*daily, "subCatDisplayName"), "Puzzle of the Day");
    // Year and month are compared as text, and the month has no leading zero: "3", not "03".
    EXPECT_EQ(json::Text(*daily, "year"), "2031");
    EXPECT_EQ(json::Text(*daily, "month"), "3");

    // Copies number, title and date out of the document. Comparing two entries then checks title
    // and date at once, and the map's order by number gives the highest number at its end.
    auto premiumPictures = [&](const Json& document) {
        std::map<int, std::pair<std::string, DateTime>> pictures;  // number: title, date
        const Json* premium = Pack(document, "isPremium");
        EXPECT_TRUE(premium);
        // An ASSERT cannot be used in a lambda that returns a value, so the null case is recorded
        // above and left here.
        if (!premium) return pictures;
        for (const auto& p : json::List(*premium, "imagesData"))
            pictures[json::Integer(p, "imageId")] = {
                json::Text(p, "title"), DateTime::ParseSaved(json::Text(p, "availableDate")).value()};
        return pictures;
    };
    auto before = premiumPictures(today.document);
    int released = 0, coming = 0;
    // The conditional picks which counter to increment: a date equal to the clock's time counts as
    // released, a later one as coming.
    for (const auto& [number, picture] : before) (picture.second <= clock_->NowUtc() ? released : coming)++;
    EXPECT_GE(released, 15);
    EXPECT_GT(coming, 0);

    // A day later the document and its version change, and every number still listed keeps its
    // picture and its date.
    clock_->Advance(std::chrono::hours(24));
    Catalogue tomorrow = Fetch(*service);
    EXPECT_NE(tomorrow.version, today.version);
    auto after = premiumPictures(tomorrow.document);
    int kept = 0;
    for (const auto& [number, picture] : after) {
        auto was = before.find(number);
        // A number missing from the earlier list is no failure, since the list moves on with the
        // days. Just the numbers present on both days are compared.
        if (was == before.end()) continue;
        ++kept;
        EXPECT_EQ(was->second, picture) << "premium picture " << number;
    }
    // Without a minimum, two lists with nothing in common would pass the loop above unchecked.
    EXPECT_GE(kept, 20);
    EXPECT_GT(after.rbegin()->first, before.rbegin()->first);

    // A new month moves the daily pack with it; the same day asked twice gives the same version.
    clock_->Set(*DateTime::FromCivil(2031, 4, 1, 0, 30));
    Catalogue april = Fetch(*service);
    EXPECT_EQ(json::Text(*Pack(april.document, "isDailyFree"), "month"), "4");
    // The clock has not moved between the two fetches, so the version must depend on the date and
    // not on the number of requests.
    EXPECT_EQ(Fetch(*service).version, april.version);
}

TEST_F(LocalServiceTest, PremiumNumbersLeadToTheirPicturesInTablesDeliveryAndArchives) {
    auto service = Open();
    ASSERT_TRUE(service);
    Catalogue catalogue = Fetch(*service);
    const Json* premium = Pack(catalogue.document, "isPremium");
    ASSERT_TRUE(premium);
    std::string dir = json::Text(*premium, "directoryURL");
    const auto& pictures = json::List(*premium, "imagesData");
    ASSERT_FALSE(pictures.empty());
    // The delivery check below uses this one number; the archive check goes through the whole set.
    int last = json::Integer(pictures.back(), "imageId");
    std::set<int> numbers;
    for (const auto& p : pictures) numbers.insert(json::Integer(p, "imageId"));

    // The tables agree with the document.
    ParseClient client(SettingsOf(*service), service);
    // The column is a pointer to a pack, so the condition needs an object, made here from its id
    // alone without fetching it. The explicit limit matters because Parse returns at most 100 rows
    // by default, which could cut the set short.
    auto links = Done(client.Find(
        ParseQuery("PackItem")
            .WhereEqualTo("subcategoryObjectId",
                          ParseObject::CreateWithoutData("SubCategory", json::Text(*premium, "objectId")))
            .Limit(1000)));
    std::set<int> linked;
    // A set drops repeats, so the comparison is about which numbers occur, not how many rows hold
    // them.
    for (const auto& link : links) linked.insert(link.GetInt("sortOrderImage").valueOr(0));
    EXPECT_EQ(linked, numbers);

    // Delivery and storage give each number the picture of its copy.
    platform::HttpClient http(service);
    const auto& c = service->Connection();
    auto cdn = http.Get(c.cdnBaseUrl + "/" + dir + "/images/" + std::to_string(last) + ".jpg");
    ASSERT_TRUE(platform::testing::WaitDone(cdn));
    ASSERT_TRUE(cdn.Succeeded());
    bool same = false;
    // The catalogue folder names its pictures by copy, 1 to 31, and the delivered number need not
    // be the file's name. The loop looks for a copy with exactly the delivered bytes, passes over
    // files it cannot read and stops at the first match.
    for (int copy = 1; copy <= 31 && !same; ++copy) {
        auto file = platform::ReadWholeFile(
            backend_testing::CatalogueDir() / dir / "images" / (std::to_string(copy) + ".jpg"), 64u << 20);
        same = file && platform::AsText(*file) == cdn.Body();
    }
    EXPECT_TRUE(same);

    // The raw key goes into the signature and its encoded form into the URL. The signing time must
    // come from clock_: the service lives in 2031, and a request dated by the real clock would be
    // refused as too far off.
    std::string key = dir + "/thumb_c.zip";
    StorageCredentials credentials{c.accessKeyId, c.secretAccessKey, c.bucket};
    auto archive = http.Download(c.StorageUrl() + EncodeStorageKey(key), folder_ / "thumb_c.zip",
                                 SignedStorageGetHeaders(credentials, key, clock_->NowUtc()));
    ASSERT_TRUE(platform::testing::WaitDone(archive));
    ASSERT_TRUE(archive.Succeeded()) << archive.Body();
    ASSERT_TRUE(platform::ExtractZip(folder_ / "thumb_c.zip", folder_ / "pack"));
    // Inside the archive the files are named by catalogue number, not by copy, so each listed
    // number must have its own file.
    for (int n : numbers)
        EXPECT_TRUE(std::filesystem::exists(folder_ / "pack" / "thumb_c" / (std::to_string(n) + ".jpg")))
            << n;
}

TEST_F(LocalServiceTest, RowsSurviveARestartAndADamagedDatabaseStartsAfresh) {
    const std::string userId = SignUpKeptPlayer();
    ASSERT_FALSE(userId.empty());
    {
        // The block closes this service before the database file is overwritten below.
        auto service = Open(folder_.path());
        ASSERT_TRUE(service);
        ParseClient client(SettingsOf(*service), service);
        EXPECT_EQ(Done(client.LogIn("kept", "482915")).ObjectId(), userId);
        EXPECT_FALSE(Done(client.Find(ParseQuery("Configurations"))).empty());
    }
    // Garbage where the database was: the service starts with the catalogue again and keeps the
    // damaged file aside.
    auto file = folder_ / std::string(local::LocalService::kDatabaseFile);
    // SQLite keeps recent writes and shared state in these two side files. They go first, so that
    // nothing of the old database remains beside the garbage. Removing a file that is not there is
    // not an error.
    for (const char* extra : {"-wal", "-shm"}) std::filesystem::remove(file.string() + extra);
    // A SQLite file begins with a fixed header text, so 8192 times the letter x cannot be taken
    // for a database.
    ASSERT_TRUE(platform::WriteFileAtomically(file, std::string(8192, 'x')));
    auto service = Open(folder_.path());
    ASSERT_TRUE(service);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
    ParseClient client(SettingsOf(*service), service);
    EXPECT_FALSE(Done(client.Find(ParseQuery("Configurations"))).empty());
    // Done would record the fault as a test failure. Here the fault is the expected result,
    // because the player's row went with the old file.
    auto gone = client.LogIn("kept", "482915");
    ASSERT_TRUE(platform::testing::PollUntil([&] { return gone.IsDone(); }));
    EXPECT_TRUE(gone.IsFaulted());
}

// A whole database that another process holds locked is not damaged: the service refuses to
// start and keeps it, and once the lock goes the player is still there.
TEST_F(LocalServiceTest, ALockedDatabaseIsNotSetAsideAsDamaged) {
    const std::string userId = SignUpKeptPlayer();
    ASSERT_FALSE(userId.empty());
    const auto file = folder_ / std::string(local::LocalService::kDatabaseFile);
    {
        // A second connection in this process plays the other process; SQLite's locks hold between
        // connections as well.
        auto holder = local::SqliteDb::Open(file);
        ASSERT_TRUE(holder);
        // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode,
        // set before the transaction starts, keeps readers out too.
        ASSERT_TRUE(holder->Execute("PRAGMA locking_mode=EXCLUSIVE"));
        ASSERT_TRUE(holder->Execute("BEGIN EXCLUSIVE"));
        // Called directly with the fixture's own values, because the fixture's Open would record
        // the refusal as a failure.
        auto refused = local::LocalService::Open({.catalogueDir = backend_testing::CatalogueDir(),
                                                  .dataFolder = folder_.path(),
                                                  .clock = clock_,
                                                  .seed = 11});
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.kind(), platform::ErrorKind::Corrupt) << refused.message();
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
    }
    // The holder went out of scope at the brace above and its lock with it, so the same folder
    // opens now.
    auto service = Open(folder_.path());
    ASSERT_TRUE(service);
    ParseClient client(SettingsOf(*service), service);
    EXPECT_EQ(Done(client.LogIn("kept", "482915")).ObjectId(), userId);
}

TEST_F(LocalServiceTest, OfflineSessionEndsColumnTypesAndStorageDatesFollowTheServiceClock) {
    auto service = Open();
    ASSERT_TRUE(service);
    ParseSettings settings = SettingsOf(*service);
    // Must equal the password given at sign-up below, since the client uses it to log in again
    // when the session has ended.
    settings.reloginPassword = "482915";
    ParseClient client(settings, service);

    service->SetOnline(false);
    // The call itself returns a task as usual; being offline shows as an error code on that task.
    auto offline = client.Count(ParseQuery("Configurations"));
    ASSERT_TRUE(platform::testing::PollUntil([&] { return offline.IsDone(); }));
    EXPECT_EQ(offline.Error().code, parse_code::kConnectionFailed);
    service->SetOnline(true);

    ParseUser user = ParseUser::Create();
    user.SetUsername("yearly");
    user.SetPassword("482915");
    Done(client.SignUp(user));
    // Kept as a copy from before the clock moves, to compare with the token of the later session.
    std::string token = user.SessionToken();
    // Sessions last a year; after that the next request logs the player in again.
    clock_->Advance(std::chrono::hours(24 * 366));
    // 366 days after 5 March 2031 is 5 March 2032, as 29 February 2032 lies between. The count
    // still succeeds, so the new login happens within the request and the caller sees no error.
    EXPECT_EQ(Done(client.Count(ParseQuery("Configurations"))), 1);
    EXPECT_NE(client.CurrentUser().SessionToken(), token);

    // A column keeps the type it was first given.
    ParseObject row("Typed");
    row.Set("n", 1);
    Done(client.Save(row));
    // The same object is saved again, so this is an update that puts text into a column the first
    // save made a number.
    row.Set("n", "one");
    auto mismatch = client.Save(row);
    ASSERT_TRUE(platform::testing::PollUntil([&] { return mismatch.IsDone(); }));
    // 111 is Parse's error code for a value of the wrong type.
    EXPECT_EQ(mismatch.Error().code, 111);

    // Storage refuses a request dated far from its own clock, however well signed.
    const auto& c = service->Connection();
    StorageCredentials credentials{c.accessKeyId, c.secretAccessKey, c.bucket};
    std::string key = "packs/garden-flowers/thumb_c/1.jpg";
    platform::HttpClient http(service);
    // The key and credentials are right and just the date is off, by 16 minutes against the 15
    // that S3 storage allows.
    auto late = http.Get(c.StorageUrl() + key,
                         SignedStorageGetHeaders(credentials, key, clock_->NowUtc().AddMinutes(-16)));
    ASSERT_TRUE(platform::testing::WaitDone(late));
    EXPECT_EQ(late.StatusCode(), 403);
    // A bad signature would also give 403, so the error name in the body is what shows that the
    // date was the reason.
    EXPECT_NE(late.Body().find("RequestTimeTooSkewed"), std::string::npos);
}

}  // namespace
