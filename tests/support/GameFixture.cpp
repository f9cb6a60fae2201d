/*
 * Sets up the surroundings a part of the game needs and moves time by hand. The constructor opens
 * the data folder, points the run context at the fixture's own members and chooses where requests
 * go. AddHub then builds the hub's components on that context, and Step moves the device clock and
 * the world together.
 */
#include "support/GameFixture.h"

#include "app/BuildInfo.h"
#include "app/GameRun.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTParseInitializer.h"
#include "core/GameDirector.h"
#include "core/KTPopupController.h"
#include "services/KTAmplitude.h"
#include "services/SoundFxManager.h"

namespace testing_support {

namespace {

// A transport with no network: every request fails at once.
class NoNetwork : public platform::HttpTransport {
  public:
    void Start(std::shared_ptr<platform::HttpExchange> exchange) override {
        exchange->Fail(platform::MakeError(platform::ErrorKind::Network, "no network in this test"));
    }
};

}  // namespace

platform::DateTime StartDay() {
    return *platform::DateTime::FromCivil(2031, 3, 5, 12);
}

GameFixture::GameFixture(bool builtInService, std::shared_ptr<platform::HttpTransport> transport)
    : clock(std::make_shared<platform::ManualClock>(StartDay())),
      resources(app::DefaultAssetDir() / "resources") {
    // The order matters: the preferences are built on the folder, and the context takes the
    // address of both.
    dir_.emplace(platform::DataDir::Open(folder.path()).value());
    prefs_ = std::make_unique<platform::PrefStore>(*dir_);
    context.dataDir = &*dir_;
    context.preferences = prefs_.get();
    context.clock = clock.get();
    context.links = &links;
    context.resources = &resources;
    context.device = {"Debian 12", "Android", "Test device"};
    // The callbacks hold `this` and the context points at members. That stays valid because the
    // fixture can be neither copied nor moved.
    context.quit = [this] { ++quits; };
    context.keepScreenAwake = [this](bool awake) { screenAwake.push_back(awake); };
    // With the built-in service, the `transport` argument is not used.
    if (builtInService) {
        local::LocalServiceOptions options;
        options.catalogueDir = app::DefaultAssetDir() / "catalogue";
        // The service shares the test's clock, so its time also moves only when the test moves it.
        options.clock = clock;
        service = local::LocalService::Open(std::move(options)).value();
        const local::LocalConnection& c = service->Connection();
        KTNetworkPlugin::ParseConnection profile(c.clientKey, c.serverUrl, c.FunctionsUrl(), c.applicationId,
                                                 c.restKey);
        context.backends.prod = profile;
        context.backends.clientKey = c.clientKey;
        context.backends.restClassesBase = c.serverUrl + "classes/";
        context.services.defaultPassword = app::GameRun::kBuiltInPassword;
        context.services.bucket = c.bucket;
        context.services.storageHost = c.storageHost;
        context.services.cloudFrontBaseUrl = c.cdnBaseUrl;
        context.services.supportEmail = "support@tessora.invalid";
        context.transport = service;
    } else {
        context.transport = transport ? std::move(transport) : std::make_shared<NoNetwork>();
        context.backends.prod = KTNetworkPlugin::ParseConnection(
            "na", "http://backend.invalid/parse/", "http://backend.invalid/parse/functions/", "app", "rest");
        context.services.cloudFrontBaseUrl = "http://cdn.invalid";
        context.services.defaultPassword = "000000";
    }
    world_ = std::make_unique<engine::World>(7);
}

GameFixture::~GameFixture() {
    // The world goes first, while the context, preferences and clock handed to its components
    // still exist.
    world_.reset();
}

GameDirector& GameFixture::AddHub() {
    // A scene that is already active is used as it is; "Loading" is made only when there is none.
    engine::Scene& scene = world_->activeScene() ? *world_->activeScene() : world_->createScene("Loading");
    engine::Object& hub = scene.createObject("GameDirector");
    auto& director = hub.add<GameDirector>(context);
    hub.add<SoundFxManager>();
    hub.add<KTNetworkPlugin::KTNetworkController>(context);
    hub.add<KTAmplitude>(*context.dataDir, *context.clock, "Android");
    scene.createObject("PopupController").add<KTPopupController>();
    scene.createObject("ParseInitializer").add<KTParseInitializer>();
    return director;
}

void GameFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so the world's step sees the new time. It gains 17 ms a frame
        // against the world's 16.67, so 60 frames are 1 s in the world and 1.02 s on the clock.
        clock->Advance(std::chrono::milliseconds(17));
        world_->step(kFrame);
    }
}

void GameFixture::Seconds(double seconds) {
    // Rounds to the nearest frame. As a float, kFrame is slightly over 1/60, so 0.5 s comes to
    // just under 30 frames and would be cut to 29 without the added half.
    Step(static_cast<int>(seconds / kFrame + 0.5));
}

}  // namespace testing_support
