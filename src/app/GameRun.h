#pragma once
// GameRun: what the game is handed and what outlives a single run of it: the app data folder, the
// clock, the link opener, the built-in resources, the native plugins, and the transport of every
// request, which is the deployment's backend when a settings file names one and the built-in
// service otherwise.
// Each run (a World; a restart makes a new one) gets its preferences read afresh, its own
// KTRunContext, every scene and template registered, and the first scene loaded.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/SettingsFile.h"
#include "core/KTResources.h"
#include "core/KTRunContext.h"
#include "core/UtilityFeedbackMail.h"
#include "platform/Result.h"
#include "platform/desktop/DesktopNative.h"
#include "platform/desktop/Programs.h"

namespace engine {
class World;
}
namespace local {
class LocalService;
}
namespace platform {
class Clock;
class DataDir;
class HttpTransport;
class LinkOpener;
class PrefStore;
}  // namespace platform

namespace app {

struct GameRunOptions {
    // The built assets: resources/ (what ships with the game) and catalogue/ (what the built-in
    // service serves).
    std::filesystem::path assetDir;
    // Must outlive the GameRun.
    const platform::DataDir* dataDir = nullptr;
    std::shared_ptr<const platform::Clock> clock;
    std::shared_ptr<platform::LinkOpener> links;
    // The settings file's values; none: the built-in service answers.
    std::optional<GameSettingsValues> settings;
    // The transport to the deployment's services; none: curl. Unused with the built-in service.
    std::shared_ptr<platform::HttpTransport> transport;
    // When set, every request of the run goes through the transport it makes of the chosen one
    // (the deployment's or the built-in service): how the tests put a bad network in between.
    std::function<std::shared_ptr<platform::HttpTransport>(std::shared_ptr<platform::HttpTransport>)> between;
    // The run's chance: the World's random source (tray order, starting turns, user names, tips,
    // reminder times) and the built-in service's keys. The game draws it from the system at every
    // start; the driver and the tests hand in their own, so that their runs repeat.
    std::uint64_t seed = 0;
    Utility::KTDeviceDescription device;
    // The photo gallery; empty: a folder of the app data folder, so a run that is not told where
    // the user's pictures are writes nothing outside its own folder.
    std::filesystem::path picturesFolder;
    // Starts the desktop's mail composer and notification tool; none: nothing is started, as in a
    // driven game.
    std::shared_ptr<platform::desktop::Programs> programs;
};

class GameRun {
  public:
    // The folder of the built-in service's rows, inside the app data folder.
    static constexpr const char* kServiceFolder = "BuiltInService";
    // The shared account password of the built-in service's players: a setting of the
    // deployment wherever a settings file is given.
    static constexpr const char* kBuiltInPassword = "482913";

    static platform::Result<std::unique_ptr<GameRun>> Open(GameRunOptions options);
    ~GameRun();

    // For a fresh World: preferences read from the folder, the run's context, every scene and
    // template registered, the first scene loaded. The game quits through the World's notices.
    void Install(engine::World& world);

    // The gallery's folder when none is given.
    static constexpr const char* kGalleryFolder = "Gallery";

    // The native side: storage downloads, mail, gallery, alarms, and the push client that opened
    // notifications are handed to.
    platform::desktop::DesktopNative& Native() { return *native_; }

    // The built-in service, when it is the one answering.
    local::LocalService* BuiltInService() const { return local_.get(); }
    const KTRunContext* Context() const { return context_.get(); }
    std::uint64_t Seed() const { return options_.seed; }
    platform::PrefStore* Preferences() const { return preferences_.get(); }

  private:
    explicit GameRun(GameRunOptions options);

    GameRunOptions options_;
    KTResources resources_;
    std::shared_ptr<local::LocalService> local_;
    std::shared_ptr<platform::HttpTransport> transport_;
    GameSettingsValues values_;
    std::unique_ptr<platform::desktop::DesktopNative> native_;
    std::unique_ptr<platform::PrefStore> preferences_;
    std::unique_ptr<KTRunContext> context_;
};

}  // namespace app
