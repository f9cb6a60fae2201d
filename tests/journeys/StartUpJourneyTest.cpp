// The game from launch to the menu, through the driver: the first start and the second from the
// caches, without a network with and without a remembered player, a backend that never answers,
// the optional and the forced update, and each stored file damaged in turn.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTHashedTextCache.h"
#include "engine/core/World.h"
#include "journeys/StartUpJourney.h"
#include "local/LocalService.h"
#include "platform/HttpClient.h"
#include "platform/PrefStore.h"
#include "platform/backend/BackendServices.h"
#include "platform/backend/ParseClient.h"
#include "support/BuildPaths.h"
#include "support/LogCapture.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

using platform::Json;
using testing_support::LogCapture;

// Changes keys of the built-in service's remote configuration, as its developers would.
void SetRemoteConfiguration(local::LocalService& service, const Json& changes) {
    const local::LocalConnection& c = service.Connection();
    platform::backend::ParseSettings admin{c.serverUrl, c.applicationId, c.clientKey, c.restKey, c.masterKey};
    // The aliasing constructor with an empty owner gives a shared_ptr that points at the service
    // but never deletes it. The service belongs to the running game and must outlive this client.
    auto transport = std::shared_ptr<platform::HttpTransport>(std::shared_ptr<void>(), &service);
    platform::backend::ParseClient client(admin, transport);
    auto rows = client.Find(platform::backend::ParseQuery("Configurations"));
    // Spins without running a frame, so the request has to finish without the game's clock moving.
    while (!rows.IsDone()) {
    }
    ASSERT_TRUE(rows.IsCompleted());
    ASSERT_FALSE(rows.Result().empty());
    platform::backend::ParseObject row = rows.Result().front();
    std::string text;
    // A JSON string replaces the whole stored text as it stands, which lets a test store something
    // that is no object. An object is merged instead: {"buildVersionAndroid": "68"} changes that
    // one key and leaves the others as they were.
    if (changes.is_string()) {
        text = changes.get<std::string>();
    } else {
        Json configuration = Json::parse(row.GetString("configuration").value());
        for (const auto& [key, value] : changes.items()) configuration[key] = value;
        text = configuration.dump();
    }
    row.Set("configuration", text);
    auto saved = client.Save(row);
    while (!saved.IsDone()) {
    }
    ASSERT_TRUE(saved.IsCompleted()) << saved.Error().message;
}

std::string PlayerId(GameDirector* hub) {
    // No hub and no player both give an empty id, so two missing players compare equal. Tests that
    // compare ids first check that the earlier one is not empty.
    return hub && hub->UserModel ? hub->UserModel->Id() : std::string();
}

class StartUp : public StartUpJourney {};

TEST_F(StartUp, TheFirstStartFetchesEverythingAndTheSecondTakesTheCaches) {
    std::string firstPlayer;
    {
        // Lives only as long as this block; the second start gets a capture of its own, so its
        // expected count of 0 requests is not mixed with the 1 expected here.
        LogCapture log;
        Start();
        ASSERT_TRUE(ReachMenu());
        GameDirector* hub = Hub();
        ASSERT_TRUE(hub->MetaDataModel);
        EXPECT_FALSE(hub->MetaDataModel->_subCategoryModelList.empty());
        ASSERT_TRUE(hub->UserModel);
        firstPlayer = PlayerId(hub);
        EXPECT_FALSE(firstPlayer.empty());
        ASSERT_TRUE(hub->UserModel->DisplayName());
        EXPECT_TRUE(hub->UserModel->DisplayName()->starts_with("Player"));
        EXPECT_TRUE(hub->Network()->isConnected);
        EXPECT_EQ(hub->Preferences().GetInt("buildVersion"), 67);
        EXPECT_EQ(hub->Preferences().GetString("metadataVersion"),
                  hub->Configuration()._metaDataVersionAndroid);
        EXPECT_EQ(hub->Preferences().GetInt("loadAssetsNew"), 19);
        EXPECT_EQ(log.Count("~~~MetaDataRequest"), 1);
        Close();
    }
    EXPECT_FALSE(File("metadata.txt").empty());
    EXPECT_FALSE(File("configurations.txt").empty());
    for (const char* folder : {"Shop", "Promotion", "HD", "Backgrounds"})
        EXPECT_TRUE(Exists(folder)) << folder;
    // Read between the two runs, when no game is open to touch the file. Unpacking again would
    // write the picture anew and move this time.
    auto unpackedAt = std::filesystem::last_write_time(data.path() / "rateus_bg.png");

    LogCapture log;
    Start();
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(log.Count("~~~MetaDataRequest"), 0);
    EXPECT_EQ(log.Count("Local meta found"), 1);
    EXPECT_EQ(PlayerId(Hub()), firstPlayer);
    EXPECT_EQ(std::filesystem::last_write_time(data.path() / "rateus_bg.png"), unpackedAt)
        << "no second unpack";
}

// Against Parse Server and the S3 server that ./test starts: a first start signs a new player up,
// whose row and state row the backend then holds, and the next start logs the same player in.
TEST_F(StartUp, AFirstStartOnTheRealServicesSignsUpAPlayerWhomTheNextStartRemembers) {
    auto real = backend_testing::RealServices();
    if (!real) GTEST_SKIP() << "the real services are not running: ./test starts them (TESSORA_SERVICES)";
    Start(/*offline=*/false, real->settingsFile);
    // At full speed the 40 game seconds could be over long before a real server has answered. With
    // real pace each step of 0.25 game seconds also takes at least that long on the wall clock.
    ASSERT_TRUE(ReachMenu(kStartGuardSeconds, /*realPace=*/true));
    GameDirector* hub = Hub();
    ASSERT_TRUE(hub->UserModel);
    const std::string player = PlayerId(hub);
    ASSERT_FALSE(player.empty());
    EXPECT_TRUE(hub->Network()->isConnected);
    ASSERT_TRUE(hub->MetaDataModel);
    EXPECT_FALSE(hub->MetaDataModel->_subCategoryModelList.empty());
    Close();

    // The backend has the player, as its operator sees it.
    platform::HttpClient http(real->transport);
    // Asked over HTTP after the game has closed, so the answer comes from the server and not from
    // anything the game keeps in its data folder.
    auto row = http.Get(real->settings.serverUrl + "users/" + player,
                        {{"X-Parse-Application-Id", real->settings.applicationId},
                         {"X-Parse-Master-Key", real->settings.masterKey}});
    while (!row.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(row.Succeeded());
    auto user = platform::json::Parse(row.Body());
    // The object check has to come before value(), which throws on any other JSON type. On an
    // object a missing key gives the default "", which then fails the checks below instead of
    // throwing.
    ASSERT_TRUE(user && user->is_object()) << row.Body();
    EXPECT_EQ(user->value("objectId", ""), player);
    EXPECT_FALSE(user->value("username", "").empty());

    Start(/*offline=*/false, real->settingsFile);
    ASSERT_TRUE(ReachMenu(kStartGuardSeconds, /*realPace=*/true));
    EXPECT_EQ(PlayerId(Hub()), player);
}

TEST_F(StartUp, OfflineWithoutARememberedPlayerTheMenuHasTheBuiltInCatalogueAndNoPlayer) {
    // The folder is new, so there is neither a stored player nor a stored catalogue to fall back
    // on.
    Start(/*offline=*/true);
    ASSERT_TRUE(ReachMenu());
    GameDirector* hub = Hub();
    EXPECT_FALSE(hub->UserModel);
    EXPECT_FALSE(hub->Network()->isConnected);
    ASSERT_TRUE(hub->MetaDataModel);
    EXPECT_FALSE(hub->MetaDataModel->_subCategoryModelList.empty());
    // The built-in copies became the stored ones, so the next offline start reads them.
    EXPECT_FALSE(File("configurations.txt").empty());
    EXPECT_FALSE(File("metadata.txt").empty());
    EXPECT_TRUE(OnScreen("Tessora"));
}

TEST_F(StartUp, OfflineTheRememberedPlayerStays) {
    Start();
    ASSERT_TRUE(ReachMenu());
    std::string player = PlayerId(Hub());
    // Without this check the comparison after the second start would also pass with no player in
    // either run, as "" equals "".
    ASSERT_FALSE(player.empty());
    Close();

    Start(/*offline=*/true);
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(PlayerId(Hub()), player);
    EXPECT_FALSE(Hub()->Network()->isConnected);
}

TEST_F(StartUp, ABackendThatNeverAnswersCostsTenSecondsAndTheStartGoesOnOffline) {
    // A server that takes the connection and never says a word.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // Zeroed, so the port is 0 and the system picks a free one at bind; getsockname below reads
    // back which one it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Nothing ever calls accept: the system itself completes connections into the backlog, so the
    // game connects and sends its request but gets no reply.
    ASSERT_EQ(listen(listener, 8), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::string base = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    // The settings file lies beside the data folder, not in it: a folder x gets x.toml next to it,
    // which the test removes itself at the end. The unnamed stream closes at the end of this
    // statement, so the text is complete before the game starts.
    std::ofstream(data.path().parent_path() / (data.path().filename().string() + ".toml"))
        << "[backend]\nserver_url = \"" << base
        << "/parse/\"\napplication_id = \"app\"\nrest_key = \"rest\"\n"
        << "[accounts]\ndefault_password = \"123456\"\n"
        << "[storage]\nbucket = \"b\"\naccess_key_id = \"AKID\"\nsecret_access_key = \"secret\"\n"
        << "[delivery]\ncloud_front_base_url = \"" << base << "\"\n";

    LogCapture log;
    Start(false, (data.path().parent_path() / (data.path().filename().string() + ".toml")).string());
    // Brackets the ten-second limit: no menu may be there after 9.5 game seconds, and it must come
    // within the 6 that follow.
    game->wait(9.5);
    EXPECT_FALSE(game->world().findScene(KTConstants::MENU_SCENE));
    ASSERT_TRUE(ReachMenu(6));
    EXPECT_EQ(log.Count("~~~CheckTimeOut"), 1);
    EXPECT_FALSE(Hub()->UserModel);
    EXPECT_FALSE(Hub()->MetaDataModel->_subCategoryModelList.empty());
    Close();
    // Closed only after the game, because closing it earlier would break the connections, and the
    // game would then see an error and not silence.
    close(listener);
    std::filesystem::remove(data.path().parent_path() / (data.path().filename().string() + ".toml"));
}

TEST_F(StartUp, ANewerBuildOffersTheUpdateOptionallyOrForcesIt) {
    // The running build is 67. With 68/67 a newer one exists but 67 is still allowed, so the offer
    // can be closed; with 68/68 it is below the oldest allowed, so the update is forced; with
    // 67/42 nothing is newer and nothing is offered.
    struct Case {
        int newest, oldestAllowed;
        bool offered, optional;
    } cases[] = {{68, 67, true, true}, {68, 68, true, false}, {67, 42, false, false}};
    for (const Case& c : cases) {
        // Each case has a folder of its own, so no stored configuration or player carries over
        // from the one before. The Close at the end of the loop body ends the game before this
        // folder is destroyed.
        platform::testing::TempFolder folder;
        driver::DriverOptions options;
        options.game.dataDir = folder.path().string();
        std::string error;
        game = driver::Driver::Start(options, error);
        ASSERT_TRUE(game) << error;
        // Has to come before the wait below runs the frames in which the start fetches its
        // configuration.
        SetRemoteConfiguration(*game->run()->BuiltInService(),
                               {{"isShowUpdatePopup", "true"},
                                {"buildVersionAndroid", std::to_string(c.newest)},
                                {"forceUpdateVersionAndroid", std::to_string(c.oldestAllowed)},
                                {"storeLinkAndroid", "https://store.example/tessora"}});
        game->wait(2);
        EXPECT_EQ(OnScreen("UPDATE"), c.offered) << c.newest << "/" << c.oldestAllowed;
        if (!c.offered) {
            EXPECT_TRUE(ReachMenu());
        } else if (c.optional) {
            EXPECT_TRUE(OnScreen("New Update is available."));
            testing_support::LookShot(*game, "startup-update-offer-tablet");
            ASSERT_TRUE(OnScreen("Button - Close"));
            ASSERT_TRUE(game->press("Button - Close").ok());
            EXPECT_TRUE(ReachMenu());
            EXPECT_TRUE(game->links().opened.empty());
        } else {
            // A forced update leaves no way past it: there is no close button, and pressing the
            // update opens the store link and ends the game, so this case never looks for the
            // menu.
            EXPECT_FALSE(OnScreen("Button - Close"));
            ASSERT_TRUE(game->press("UPDATE").ok());
            game->wait(1);
            EXPECT_TRUE(game->ended());
            EXPECT_EQ(game->links().opened, (std::vector<std::string>{"https://store.example/tessora"}));
        }
        Close();
    }
}

TEST_F(StartUp, AStoredConfigurationNeverOffersTheUpdate) {
    Start(true);
    ASSERT_TRUE(ReachMenu());
    Close();
    // A stored copy that names a newer build, with its hash: the copy is good, and still offers
    // nothing, since only a configuration fetched in this run can.
    std::string copy =
        R"({"isShowUpdatePopup":"true","buildVersionAndroid":"99","forceUpdateVersionAndroid":"99"})";
    Write("configurations.txt", copy);
    {
        // Done in a block of its own between two runs, so this store is gone before the next game
        // opens the same preferences.
        auto dir = platform::DataDir::Open(data.path()).value();
        platform::PrefStore prefs(dir);
        ASSERT_TRUE(prefs.Load());
        // The hash covers exactly the text written above, and Write uses binary mode, so the bytes
        // in the file are the bytes hashed. Change the copy and the hash follows, as both come
        // from the same string.
        prefs.SetString("ConfigSHA-1Hash", Utility::SHA1_Sum(copy));
        ASSERT_TRUE(prefs.Save());
    }
    // Offline, so that no fetched configuration can replace the stored copy under test.
    Start(true);
    ASSERT_TRUE(ReachMenu());
    // Shows that the stored copy was really read. Without it, a copy that was thrown away would
    // also offer nothing and the test would prove little.
    EXPECT_EQ(Hub()->Configuration()._buildVersionAndroid, 99);
    EXPECT_TRUE(game->links().opened.empty());
}

TEST_F(StartUp, AFetchedConfigurationThatIsNoJsonObjectKeepsTheStoredCopyAndTheMarks) {
    Start();
    ASSERT_TRUE(ReachMenu());
    Close();
    std::string stored = File("configurations.txt");
    ASSERT_FALSE(stored.empty());
    std::string storeVersion;
    {
        auto dir = platform::DataDir::Open(data.path()).value();
        platform::PrefStore prefs(dir);
        ASSERT_TRUE(prefs.Load());
        // The default tells a mark that was never stored from one stored empty, and the later read
        // uses the same default, so a mark missing before must still be missing after.
        storeVersion = prefs.GetString("storeVersion", "unset");
    }

    driver::DriverOptions options;
    options.game.dataDir = data.path().string();
    std::string error;
    game = driver::Driver::Start(options, error);
    ASSERT_TRUE(game) << error;
    // The Json made here is a string, so its text is stored as it is: valid JSON, but an array and
    // not an object.
    SetRemoteConfiguration(*game->run()->BuiltInService(), Json("[\"not\", \"an object\"]"));
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(File("configurations.txt"), stored);
    EXPECT_EQ(Hub()->Preferences().GetString("storeVersion", "unset"), storeVersion);
    EXPECT_FALSE(Hub()->loadStoreImages);
    // The catalogue and the player still come from the backend, which did answer.
    EXPECT_TRUE(Hub()->UserModel);
}

TEST_F(StartUp, EachStoredFileDamagedInTurn) {
    struct Case {
        const char* damage;
        bool offline;
    } cases[] = {{"configurations.txt", true}, {"configurations.txt", false},
                 {"metadata.txt", false},      {"metadata.txt", true},
                 {"preferences.json", false},  {"currentUser", false},
                 {"Promotion", false},         {"HD", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.damage) + (c.offline ? " offline" : " online"));
        platform::testing::TempFolder folder;
        driver::DriverOptions options;
        options.game.dataDir = folder.path().string();
        std::string error;
        game = driver::Driver::Start(options, error);
        ASSERT_TRUE(game) << error;
        ASSERT_TRUE(ReachMenu());
        std::string player = PlayerId(Hub());
        Close();

        std::filesystem::path target = folder.path() / c.damage;
        // Follows what the first start left on disk: a folder such as Promotion is removed whole,
        // while a file is overwritten in place.
        if (std::filesystem::is_directory(target)) {
            std::filesystem::remove_all(target);
            // The other quality's masks alone are no masks for this device.
            if (std::string(c.damage) == "HD") std::filesystem::create_directories(folder.path() / "SD");
        } else {
            // The \x escape takes every hex digit after it; g is none, so the first byte is 1 and
            // the word follows. The result does not parse as JSON.
            std::ofstream(target, std::ios::binary | std::ios::trunc) << "\x01garbage{{{";
        }

        LogCapture log;
        // Set only now, so the first start of every case is made with the same options and fills
        // the folder, and only the start after the damage may lack the network.
        options.offline = c.offline;
        game = driver::Driver::Start(options, error);
        ASSERT_TRUE(game) << error;
        ASSERT_TRUE(ReachMenu());
        GameDirector* hub = Hub();
        ASSERT_TRUE(hub->MetaDataModel);
        EXPECT_FALSE(hub->MetaDataModel->_subCategoryModelList.empty());
        // Held as a std::string so that == compares the text; on the table's char pointers it
        // would compare addresses.
        std::string damage = c.damage;
        if (damage == "configurations.txt") {
            // Ignored, and replaced by what the start took: the fetched or the built-in copy.
            EXPECT_EQ(log.Count("config not found"), c.offline ? 1 : 0);
            // File joins its argument to the fixture's own folder, but joining an absolute path
            // drops the left side, so an absolute folder path makes this read the case's folder.
            EXPECT_NE(File(folder.path().string() + "/configurations.txt"), "\x01garbage{{{");
        } else if (damage == "metadata.txt") {
            EXPECT_EQ(log.Count("~~~MetaDataRequest"), c.offline ? 0 : 1);
            EXPECT_NE(File(folder.path().string() + "/metadata.txt"), "\x01garbage{{{");
        } else if (damage == "preferences.json") {
            EXPECT_TRUE(std::filesystem::exists(folder.path() / "preferences.json.damaged"));
            EXPECT_EQ(log.Count("~~~MetaDataRequest"), 1) << "the version marks went with the file";
            EXPECT_EQ(PlayerId(hub), player) << "the remembered player is kept apart";
        } else if (damage == "currentUser") {
            // Needed beside the next check, since a missing player has the empty id, which also
            // differs from the old one.
            EXPECT_TRUE(hub->UserModel);
            EXPECT_NE(PlayerId(hub), player) << "a new player in place of the lost one";
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(folder.path() / c.damage)) << "unpacked again";
            EXPECT_EQ(PlayerId(hub), player);
        }
        Close();
    }
}

}  // namespace
}  // namespace journeys
