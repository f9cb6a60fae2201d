/*
 * Wires the game to its platform in two stages. Open sets up once what outlives a World: first the
 * transport and the setting values, then the native plugins, which are built from both. Install
 * runs for each World and makes new preferences and a new context, which point into those
 * longer-lived parts, so the GameRun has to stay alive while a World uses them.
 */
#include "app/GameRun.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "engine/desktop/ScreenAwake.h"
#include "local/LocalService.h"
#include "platform/Clock.h"
#include "platform/CurlTransport.h"
#include "platform/DataDir.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "scenes/GameScenes.h"

namespace app {

namespace {

// What the built-in service takes in place of a settings file.
GameSettingsValues BuiltInValues(const local::LocalConnection& c) {
    GameSettingsValues v;
    KTNetworkPlugin::ParseConnection profile(c.clientKey, c.serverUrl, c.FunctionsUrl(), c.applicationId,
                                             c.restKey);
    // All three profiles are the same connection, so whichever one is picked leads to the built-in
    // service.
    v.backends.prod = profile;
    v.backends.dev = profile;
    v.backends.sashidoDev = profile;
    v.backends.clientKey = c.clientKey;
    // The slash before "classes/" has to come with serverUrl: one ending in "/1/" gives
    // "/1/classes/".
    v.backends.restClassesBase = c.serverUrl + "classes/";
    v.services.defaultPassword = GameRun::kBuiltInPassword;
    v.services.bucket = c.bucket;
    v.services.storageHost = c.storageHost;
    v.services.awsAccessKeyId = c.accessKeyId;
    v.services.awsSecretAccessKey = c.secretAccessKey;
    v.services.cloudFrontBaseUrl = c.cdnBaseUrl;
    v.services.supportEmail = "support@tessora.invalid";
    return v;
}

}  // namespace

// resources_ reads options_ and not the moved-from parameter, which works because options_ is
// declared first in the class.
GameRun::GameRun(GameRunOptions options)
    : options_(std::move(options)), resources_(options_.assetDir / "resources") {}

// Defined here because the header only forward-declares PrefStore, and unique_ptr needs the
// complete type to delete it.
GameRun::~GameRun() = default;

platform::Result<std::unique_ptr<GameRun>> GameRun::Open(GameRunOptions options) {
    if (!options.dataDir || !options.clock) {
        return platform::MakeError(platform::ErrorKind::Io, "a run needs its app data folder and its clock");
    }
    // Plain new, because make_unique cannot reach the private constructor.
    std::unique_ptr<GameRun> run(new GameRun(std::move(options)));
    // A pack whose unpack was cut short by a kill gets its earlier copy back before anything
    // looks at it.
    Utility::RecoverUnfinishedUnpacks(*run->options_.dataDir);
    if (run->options_.settings) {
        run->values_ = *run->options_.settings;
        run->transport_ =
            run->options_.transport ? run->options_.transport : std::make_shared<platform::CurlTransport>();
    } else {
        local::LocalServiceOptions service;
        service.catalogueDir = run->options_.assetDir / "catalogue";
        service.dataFolder = run->options_.dataDir->Root() / kServiceFolder;
        service.clock = run->options_.clock;
        service.seed = run->options_.seed;
        auto opened = local::LocalService::Open(std::move(service));
        if (!opened) {
            // Probed only once opening has failed, to give an error that names the folder. If the
            // folder can be written, the cause lies elsewhere and the service's own error is
            // passed on.
            const std::string root = run->options_.dataDir->Root().string();
            if (::access(root.c_str(), W_OK) != 0) {
                return platform::MakeError(platform::ErrorKind::Io,
                                           "the app data folder " + root + " cannot be written (" +
                                               std::strerror(errno) +
                                               "): the built-in service keeps its rows there");
            }
            return opened.error();
        }
        // local_ and transport_ share one service. The step below may replace transport_ with a
        // wrapper, while local_ goes on pointing at the service itself.
        run->local_ = std::move(*opened);
        run->transport_ = run->local_;
        run->values_ = BuiltInValues(run->local_->Connection());
    }
    // Has to come before the native side is set up, which takes its own copy of the pointer and
    // would otherwise bypass the wrapper.
    if (run->options_.between) run->transport_ = run->options_.between(run->transport_);
    platform::desktop::DesktopNativeOptions native;
    native.transport = run->transport_;
    native.dataDir = run->options_.dataDir;
    native.clock = run->options_.clock.get();
    native.storageHost = run->values_.services.storageHost;
    native.storageEndpoint = run->values_.services.storageEndpoint;
    native.picturesFolder = run->options_.picturesFolder.empty()
                                ? run->options_.dataDir->Root() / kGalleryFolder
                                : run->options_.picturesFolder;
    native.programs = run->options_.programs;
    run->native_ = std::make_unique<platform::desktop::DesktopNative>(std::move(native));
    return run;
}

void GameRun::Install(engine::World& world) {
    // The previous run's World is gone by now: its preferences went with it.
    preferences_ = std::make_unique<platform::PrefStore>(*options_.dataDir);
    // Preferences that fail to load do not stop the run: it logs a warning and carries on with the
    // store as it is.
    if (auto loaded = preferences_->Load(); !loaded) spdlog::warn("preferences: {}", loaded.message());
    context_ = std::make_unique<KTRunContext>();
    context_->dataDir = options_.dataDir;
    context_->preferences = preferences_.get();
    context_->clock = options_.clock.get();
    context_->links = options_.links.get();
    context_->transport = transport_;
    context_->resources = &resources_;
    context_->device = options_.device;
    context_->services = values_.services;
    context_->backends = values_.backends;
    // Replies the last run did not take mean nothing to this one.
    native_->Replies().Clear();
    context_->native = native_->Plugins();
    // Holds the World by reference, so it may be called only while that World lives; the next
    // Install replaces it together with the context.
    context_->quit = [&world] { world.app().quit(); };
    context_->keepScreenAwake = engine::KeepScreenAwake;
    // Registration comes first, since loadScene asks for the loading scene by name.
    scenes::RegisterGameScenes(world, *context_);
    world.loadScene(scenes::kLoadingScene);
}

}  // namespace app
