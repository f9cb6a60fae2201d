// The backend client component: the configuration fetch and its time-out, the catalogue fetch
// and its time limits, the heartbeat's envelope, the review counters and the server migration.
#include <gtest/gtest.h>

#include "catalogue/KTNetworkController.h"
#include "catalogue/KTParseInitializer.h"
#include "catalogue/KTServerMigration.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "engine/core/World.h"
#include "support/GameFixture.h"
#include "support/ScriptedTransport.h"

namespace {

using testing_support::GameFixture;
using testing_support::ScriptedTransport;

// Stands in for the loading screen as the receiver of the fetches. Callbacks are appended to
// `heard` in arrival order, and the tests compare the whole list, so a second report or a failure
// following a success shows up as well as a wrong one.
class Loading : public engine::Component, public KTNetworkPlugin::IKTLoadingDataDelegate {
  public:
    std::vector<std::string> heard;
    std::string configuration;
    std::string meta;
    void GameConfigRequestFailure() override { heard.push_back("config failed"); }
    void GameConfigRequestSuccess(const platform::backend::ParseObject& row) override {
        heard.push_back("config");
        // A row without a `configuration` field gives an empty string here, so the success is
        // still recorded and the missing text is left for the test to notice.
        configuration = row.GetString("configuration").valueOr("");
    }
    void MetaDataRequestFailure() override { heard.push_back("meta failed"); }
    void MetaDataRequestSuccess(const std::string& text) override {
        heard.push_back("meta");
        meta = text;
    }
};

class NetworkController : public ::testing::Test {
  protected:
    // Anything that must shape the start, such as a scripted transport or a clock offset, has to
    // be in place before this call. The script goes into the context before the hub is added, and
    // one step runs before Network() is read.
    void Start(std::shared_ptr<ScriptedTransport> script = nullptr) {
        if (script) game.context.transport = script;
        hub = &game.AddHub();
        loading = &game.world().activeScene()->createObject("Loading").add<Loading>();
        game.Step();
        network = hub->Network();
    }
    // Built over the game's own service, so a test can script one request and let the others be
    // answered as usual. The catalogue test that spoils only the `.lzma` file depends on this for
    // the query that comes before it.
    std::shared_ptr<ScriptedTransport> Script() { return std::make_shared<ScriptedTransport>(game.service); }

    GameFixture game;
    GameDirector* hub = nullptr;
    Loading* loading = nullptr;
    KTNetworkPlugin::KTNetworkController* network = nullptr;
};

TEST_F(NetworkController, TheConfigurationRowComesFromTheBackend) {
    Start();
    network->GameConfigRequest(*loading);
    EXPECT_TRUE(game.StepUntil([&] { return !loading->heard.empty(); }));
    EXPECT_EQ(loading->heard, (std::vector<std::string>{"config"}));
    EXPECT_NE(loading->configuration.find("buildVersionAndroid"), std::string::npos);
    EXPECT_TRUE(network->isConnected);
}

TEST_F(NetworkController, NoConfigurationInTenSecondsIsAFailureAndALateReplyIsDropped) {
    auto script = Script();
    // Hold() leaves the matching request open with no reply until AnswerHeld() supplies one, so
    // the test decides at which simulated second the answer arrives.
    script->Hold("classes/Configurations");
    Start(script);
    network->GameConfigRequest(*loading);
    game.Seconds(9.5);
    EXPECT_TRUE(loading->heard.empty());
    // Brings the total to 10.5 seconds, just past the limit of ten; the check at 9.5 seconds
    // showed that nothing was reported early.
    game.Seconds(1);
    EXPECT_EQ(loading->heard, (std::vector<std::string>{"config failed"}));
    EXPECT_FALSE(network->isConnected);
    // This reply is well formed and would count as a success in time, so only its lateness can
    // explain why it is ignored. The receiver has already been told of the failure and must not
    // hear a second outcome.
    script->AnswerHeld(200, R"({"results":[{"objectId":"c","appId":"Wm4KxpZq7R","configuration":"{}"}]})");
    game.Seconds(1);
    EXPECT_EQ(loading->heard.size(), 1u);
    EXPECT_FALSE(network->isConnected);
}

TEST_F(NetworkController, AConfigurationAfterNineSecondsIsUsed) {
    auto script = Script();
    script->Hold("classes/Configurations");
    Start(script);
    network->GameConfigRequest(*loading);
    game.Seconds(9);
    script->AnswerHeld(200, R"({"results":[{"objectId":"c","appId":"Wm4KxpZq7R","configuration":"{}"}]})");
    // Runs on to 12 seconds, beyond the ten-second limit, to show that the time-out no longer
    // fires once the row has been accepted at nine.
    game.Seconds(3);
    EXPECT_EQ(loading->heard, (std::vector<std::string>{"config"}));
    EXPECT_TRUE(network->isConnected);
}

TEST_F(NetworkController, NoRowIsAFailure) {
    auto script = Script();
    // The request itself succeeds with status 200; the empty result list alone has to lead to the
    // failure callback and leave `isConnected` false.
    script->Answer("classes/Configurations", 200, R"({"results":[]})");
    Start(script);
    network->GameConfigRequest(*loading);
    EXPECT_TRUE(game.StepUntil([&] { return !loading->heard.empty(); }));
    EXPECT_EQ(loading->heard, (std::vector<std::string>{"config failed"}));
    EXPECT_FALSE(network->isConnected);
}

TEST_F(NetworkController, TheCatalogueArrivesUnpackedAsText) {
    Start();
    network->MetaDataRequest(*loading);
    EXPECT_TRUE(game.StepUntil([&] { return !loading->heard.empty(); }));
    ASSERT_EQ(loading->heard, (std::vector<std::string>{"meta"}));
    EXPECT_EQ(loading->meta.front(), '{');
    EXPECT_NE(loading->meta.find("\"Categories\""), std::string::npos);
}

TEST_F(NetworkController, ACatalogueThatNeverComesEndsInAFailure) {
    // The catalogue takes two requests, a query for its row and then the download of the packed
    // file, and each has its own time limit. Holding one of them at a time tests both limits;
    // `failsBy` is one second past the limit, counted from the MetaDataRequest() call.
    struct Case {
        const char* held;
        double failsBy;
    } cases[] = {{"classes/MetaData", KTNetworkPlugin::KTNetworkController::kMetaDataQueryTimeoutSeconds + 1},
                 {".lzma", KTNetworkPlugin::KTNetworkController::kMetaDataDownloadTimeoutSeconds + 1}};
    for (const Case& c : cases) {
        // Each case gets its own game, so time elapsed, pending requests and recorded callbacks
        // from the first case cannot affect the second.
        GameFixture fresh;
        auto script = std::make_shared<ScriptedTransport>(fresh.service);
        script->Hold(c.held);
        fresh.context.transport = script;
        GameDirector& director = fresh.AddHub();
        auto& receiver = fresh.world().activeScene()->createObject("Loading").add<Loading>();
        fresh.Step();
        director.Network()->MetaDataRequest(receiver);
        fresh.Seconds(c.failsBy);
        EXPECT_EQ(receiver.heard, (std::vector<std::string>{"meta failed"})) << c.held;
    }
}

TEST_F(NetworkController, ACatalogueFileThatDoesNotUnpackIsAFailure) {
    auto script = Script();
    // Status 200 with a body that cannot be unpacked: the transfer succeeds, so the failure has to
    // come from the unpacking step and still reach the receiver.
    script->Answer(".lzma", 200, "this is no LZMA stream at all");
    Start(script);
    network->MetaDataRequest(*loading);
    EXPECT_TRUE(game.StepUntil([&] { return !loading->heard.empty(); }));
    EXPECT_EQ(loading->heard, (std::vector<std::string>{"meta failed"}));
}

TEST_F(NetworkController, TheHeartbeatSetsTheServerClockInLocalTime) {
    // Five and a half hours ahead of UTC, set before the start. With such an offset, 20:00 UTC is
    // 01:30 on the next day, so a `day` taken from UTC would be wrong for part of every day.
    game.clock->SetUtcOffsetMinutes(330);
    Start();
    network->Heartbeat();
    EXPECT_TRUE(game.StepUntil([&] { return hub->heartbeatCallCompleted; }));
    EXPECT_TRUE(hub->isServerTimeFetched);
    platform::DateTime local = game.clock->NowUtc().AddMinutes(330);
    EXPECT_LT(std::abs((hub->CurrentDate - local).count()), 2000);
    EXPECT_EQ(hub->day, local.DayOfMonth());
    EXPECT_EQ(game.prefs().GetString("timezone"), "330");
    // The heartbeat's helper object may still exist when the call completes; it has to be gone
    // after one further step, or repeated heartbeats would pile up children.
    game.Step();
    EXPECT_EQ(network->object().find(KTNetworkPlugin::KTNetworkController::kHeartbeatObjectName), nullptr);
}

TEST_F(NetworkController, AnyReplyThatIsNoGoodEnvelopeCountsAsNoAnswer) {
    auto script = std::make_shared<ScriptedTransport>();
    game.context.transport = script;
    Start();
    // The list works inwards: no JSON, JSON that is no object, a `result` that is no object, a
    // status outside `result`, missing data, an unusable time, another status. A good reply needs
    // `result` holding status 2000 and `data.serverTime` as a usable number.
    for (const char* reply :
         {"", "not json", "[1,2]", R"({"result":5})", R"({"status":2000})", R"({"result":{"status":2000}})",
          R"({"result":{"status":2000,"data":{"serverTime":"soon"}}})", R"({"result":{"status":4000}})",
          // Times no clock holds, which once became the first day of year 1.
          R"({"result":{"status":2000,"data":{"serverTime":1e300}}})",
          R"({"result":{"status":2000,"data":{"serverTime":"nan"}}})",
          R"({"result":{"status":2000,"data":{"serverTime":"-inf"}}})",
          R"({"result":{"status":2000,"data":{"serverTime":9223372036854775807}}})"}) {
        // Raised before each round so that finding it false afterwards proves this reply cleared
        // it, and not that it was never set.
        hub->isServerTimeFetched = true;
        // Drops the reply scripted in the previous round, so that the new one is the one the
        // heartbeat receives.
        script->Forget();
        script->Answer("updateTime", 200, reply);
        network->Heartbeat();
        EXPECT_TRUE(game.StepUntil([&] { return hub->heartbeatCallCompleted; })) << reply;
        EXPECT_FALSE(hub->isServerTimeFetched) << reply;
    }
    script->Forget();
    // Zero is a valid time, the start of 1970, and must not be mistaken for a missing value.
    script->Answer("updateTime", 200, R"({"result":{"status":2000,"data":{"serverTime":0}}})");
    network->Heartbeat();
    EXPECT_TRUE(game.StepUntil([&] { return hub->heartbeatCallCompleted; }));
    EXPECT_TRUE(hub->isServerTimeFetched);
    EXPECT_EQ(hub->year, 1970);
    // The cloud function is given one zero byte.
    EXPECT_NE(script->seen.back().find("POST "), std::string::npos);
}

TEST_F(NetworkController, TheReviewCountersMoveOncePerNewDay) {
    Start();
    hub->Configuration()._showReviewPopup = true;
    platform::PrefStore& prefs = game.prefs();
    // With status -1 the passive days count up: 18 becomes 19 and nothing else changes, while 19
    // reaches 20, which sets the status to 0 and clears both counters. With status 0 the active
    // days count, 3 becoming 4. Statuses 1 and 7 leave everything alone.
    struct Case {
        int status, passive, active;
        int statusAfter, passiveAfter, activeAfter;
    } cases[] = {{-1, 19, 4, 0, 0, 0},
                 {-1, 18, 4, -1, 19, 4},
                 {0, 0, 3, 0, 0, 4},
                 {1, 2, 3, 1, 2, 3},
                 {7, 2, 3, 7, 2, 3}};
    for (const Case& c : cases) {
        // Matches the current review build, which keeps the restart for older builds, tested after
        // the loop, out of these cases.
        prefs.SetInt("lastVersionOfReview", 1);
        prefs.SetInt("reviewStatus", c.status);
        prefs.SetInt("passiveDaysAfterReview", c.passive);
        prefs.SetInt("activeDaysBeforeReview", c.active);
        // The clock is not moved between the calls, yet each counts a day, so it is up to the
        // caller to call this once per new day.
        network->SetGameReviewParameters();
        EXPECT_EQ(prefs.GetInt("reviewStatus"), c.statusAfter) << c.status << "/" << c.passive;
        EXPECT_EQ(prefs.GetInt("passiveDaysAfterReview"), c.passiveAfter) << c.status << "/" << c.passive;
        EXPECT_EQ(prefs.GetInt("activeDaysBeforeReview"), c.activeAfter) << c.status << "/" << c.passive;
    }
    // Counters of an older review build start again, the same day counting as the first.
    prefs.SetInt("lastVersionOfReview", 0);
    prefs.SetInt("reviewStatus", -1);
    // The active count is still 3 from the last case. Ending at 1 rather than 4 shows that it was
    // first cleared and then counted in the same call.
    network->SetGameReviewParameters();
    EXPECT_EQ(prefs.GetInt("lastVersionOfReview"), 1);
    EXPECT_EQ(prefs.GetInt("activeDaysBeforeReview"), 1);
    EXPECT_EQ(prefs.GetInt("reviewStatus"), 0);
}

class Picture : public engine::Component, public IKTDailyFreeImageDelegate {
  public:
    std::vector<std::string> heard;
    int width = 0;
    void ImageDownloadSuccess(engine::TexturePtr texture) override {
        heard.push_back("picture");
        width = texture->width();
    }
    void ImageDownloadFailed() override { heard.push_back("failed"); }
    void UpdateDownloadProgress(float) override { heard.push_back("progress"); }
};

TEST_F(NetworkController, ASinglePictureComesFromTheDeliveryNetworkOrFailsCleanly) {
    // A real encoded picture, so decoding is tested too; its sides differ, so a width of 24 cannot
    // be the height by mistake.
    auto jpg = engine::Texture::Create(24, 16, engine::Color{9, 9, 9, 255})->encodeJpg();
    auto script = std::make_shared<ScriptedTransport>();
    script->Answer("/packs/daily/images/5.jpg", 200, std::string(jpg->begin(), jpg->end()));
    script->Answer("/packs/daily/images/6.jpg", 404, "no such picture");
    script->Answer("/packs/daily/images/7.jpg", 200, "not a picture");
    script->Hold("/packs/daily/images/8.jpg");
    game.context.transport = script;
    Start();
    auto& picture = game.world().activeScene()->createObject("Collection").add<Picture>();
    network->DownloadDailyFreeImage("packs/daily/images/5.jpg", picture);
    game.Seconds(0.1);
    EXPECT_EQ(picture.heard, (std::vector<std::string>{"picture"}))
        << "no progress for a picture within 0.5 s";
    EXPECT_EQ(picture.width, 24);
    EXPECT_EQ(script->seen.back(),
              "GET " + hub->Constants().CLOUD_FRONT_BASE_URL + "/packs/daily/images/5.jpg");
    // A refused request and a successful one whose body is no picture must look the same to the
    // receiver: one failure and nothing else.
    for (const char* failing : {"packs/daily/images/6.jpg", "packs/daily/images/7.jpg"}) {
        picture.heard.clear();
        network->DownloadDailyFreeImage(failing, picture);
        game.Seconds(0.1);
        EXPECT_EQ(picture.heard, (std::vector<std::string>{"failed"})) << failing;
    }
    picture.heard.clear();
    network->DownloadDailyFreeImage("packs/daily/images/8.jpg", picture);
    // Half-second reports fall at about 0.5, 1.0 and 1.5 seconds; asking for at least two leaves
    // room for step rounding.
    game.Seconds(1.6);
    EXPECT_GE(std::count(picture.heard.begin(), picture.heard.end(), "progress"), 2) << "every half second";
    script->ReleaseHeld();
    game.Seconds(1);
    // Counted rather than compared as a whole list, because progress entries come before the
    // failure.
    EXPECT_EQ(std::count(picture.heard.begin(), picture.heard.end(), "failed"), 1);
}

TEST(ServerMigration, AStoredRecordReplacesTheBackendAndADamagedOneChangesNothing) {
    GameFixture game(false);
    KTServiceSettings builtIn;
    builtIn.awsAccessKeyId = "AKIDBUILTIN";
    builtIn.cloudFrontBaseUrl = "http://cdn.builtin";
    builtIn.storageHost = "storage.example";
    KTConstants constants(builtIn);
    KTParseInitializer initializer;
    initializer.serverAddress = "http://prod/parse/";
    constants.KT_APP_KEY = "prodApp";

    EXPECT_FALSE(KTServerMigration::CheckForServerMigration(initializer, game.prefs(), constants, builtIn));

    // Set once for all the calls below, so the good record must still be accepted after three
    // damaged ones were refused.
    game.prefs().SetInt("ServerMigration", 2);
    for (const char* damaged : {"", "not json", "[1]"}) {
        game.prefs().SetString("migrationData", damaged);
        EXPECT_FALSE(
            KTServerMigration::CheckForServerMigration(initializer, game.prefs(), constants, builtIn));
        // The record has to be checked before anything is written, or a damaged one could leave
        // the game with a half-changed backend.
        EXPECT_EQ(initializer.serverAddress, "http://prod/parse/") << damaged;
        EXPECT_EQ(constants.KT_APP_KEY, "prodApp") << damaged;
    }

    KTNetworkPlugin::ParseConnection dev("key", "https://dev/1/", "https://dev/1/functions/", "devApp",
                                         "devRest");
    // Written with the connection's own GetJSON(), so the test also holds the stored form and its
    // reader together.
    game.prefs().SetString("migrationData", KTNetworkPlugin::ParseConnection::GetJSON(dev));
    game.prefs().SetString("migrationS3Address", "dev-bucket");
    // Spoiled on purpose: finding the built-in key again afterwards shows that values the record
    // does not carry are restored from `builtIn`, not left as they were.
    constants.AWS_ACCESS_KEY_ID = "changed";
    ASSERT_TRUE(KTServerMigration::CheckForServerMigration(initializer, game.prefs(), constants, builtIn));
    EXPECT_EQ(initializer.serverAddress, "https://dev/1/");
    EXPECT_EQ(initializer.clientKey, "key");
    EXPECT_EQ(constants.KT_DEV_URL, "https://dev/1/functions/");
    EXPECT_EQ(constants.KT_APP_KEY, "devApp");
    EXPECT_EQ(constants.KT_REST_API_KEY, "devRest");
    EXPECT_EQ(constants.BUCKET, "dev-bucket");
    // Put together from the stored bucket and the built-in storage host: `dev-bucket` and
    // `storage.example` give this address.
    EXPECT_EQ(constants.AWS_S3_URL, "https://dev-bucket.storage.example/");
    EXPECT_EQ(constants.AWS_ACCESS_KEY_ID, "AKIDBUILTIN");
    EXPECT_EQ(constants.CLOUD_FRONT_BASE_URL, "http://cdn.builtin");
}

}  // namespace
