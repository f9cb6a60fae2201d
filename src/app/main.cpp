// tessora: the game. Sets up the log, the device it pretends to be, its app data folder (one game
// at a time per folder) and the settings, then runs the frame loop on the game's first scene until
// the window closes. A start with --notification while a game runs on the same folder hands the
// notification to that game and ends.
#include <spdlog/cfg/env.h>

#include <sys/utsname.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/BuildInfo.h"
#include "app/GameRun.h"
#include "app/Launch.h"
#include "app/Options.h"
#include "app/SettingsFile.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/InstanceLock.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/desktop/NotificationChannel.h"
#include "platform/desktop/PictureGallery.h"
#include "platform/desktop/Programs.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kCannotStart = 1;
// How long a later start waits for the running game to take its notification.
constexpr std::chrono::seconds kHandOverPatience{10};

// What the feedback mail says about this machine.
Utility::KTDeviceDescription DescribeDesktop(const app::Options& options) {
    Utility::KTDeviceDescription device;
    utsname name{};
    if (uname(&name) == 0) device.osVersion = std::string(name.sysname) + " " + name.release;
    device.platformWord = "Android";
    device.model = "Desktop (" + options.device.name + ")";
    return device;
}

// A later start with an opened notification: the game that runs takes it, and this start is done.
int HandOver(const std::filesystem::path& channel, const std::string& notification) {
    auto answer = platform::desktop::NotificationChannel::Send(channel, notification, kHandOverPatience);
    if (!answer) {
        std::fprintf(stderr, "tessora: cannot hand the notification to the running game: %s\n",
                     answer.message().c_str());
        return kCannotStart;
    }
    if (*answer == platform::desktop::NotificationChannel::kIgnored) {
        spdlog::warn("the running game ignored the notification: its data is no JSON object");
    } else {
        spdlog::info("the running game took the notification");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    int exitCode = 0;
    auto options = app::ParseOptions(args, exitCode);
    if (!options) return exitCode;

    platform::InitLog(false);
    // SPDLOG_LEVEL=debug shows the engine's debug lines (where fingers land, for one).
    spdlog::cfg::load_env_levels();

    const auto settings = app::LoadSettings(*options, app::SystemEnvironment);
    if (!settings.settings) {
        std::fprintf(stderr, "tessora: %s\n", settings.error.c_str());
        return kUsageError;
    }
    // A wrong settings file stops the game before it touches its folder.
    app::GameRunOptions runOptions;
    if (settings.settings->loaded) {
        auto values = app::ReadSettingsFile(settings.settings->values, settings.settings->file.string());
        if (!values) {
            std::fprintf(stderr, "tessora: %s\n", values.message().c_str());
            return kUsageError;
        }
        runOptions.settings = std::move(*values);
    }
    const auto folder = app::DataFolder(*options, app::SystemEnvironment);
    auto dataDir = platform::DataDir::Open(folder);
    if (!dataDir) {
        std::fprintf(stderr, "tessora: app data folder: %s\n", dataDir.message().c_str());
        return kCannotStart;
    }
    const auto channelPath =
        platform::desktop::ChannelPathFor(*dataDir, app::SystemEnvironment("XDG_RUNTIME_DIR"));
    auto lock = platform::InstanceLock::Acquire(*dataDir);
    if (!lock) {
        if (lock.kind() == platform::ErrorKind::AlreadyRunning && options->notification) {
            return HandOver(channelPath, *options->notification);
        }
        std::fprintf(stderr, "tessora: %s\n", lock.message().c_str());
        return kCannotStart;
    }
    dataDir->SweepTemporaries();
    spdlog::info("device {} ({}x{} at {} dpi), app data in {}", options->device.name, options->device.width,
                 options->device.height, options->device.dpi, dataDir->Root().string());
    if (settings.settings->loaded) spdlog::info("settings from {}", settings.settings->file.string());

    runOptions.assetDir = app::DefaultAssetDir();
    runOptions.dataDir = &*dataDir;
    runOptions.clock = std::make_shared<platform::SystemClock>();
    runOptions.links = std::make_shared<platform::DesktopLinkOpener>();
    // Chance from the system, drawn afresh at every start: the World's (trays, turns, user names)
    // and the built-in service's. 64 bits, so that no two installs share a run of user names.
    std::random_device entropy;
    runOptions.seed = (std::uint64_t{entropy()} << 32) ^ entropy();
    runOptions.device = DescribeDesktop(*options);
    runOptions.picturesFolder = platform::desktop::UserPicturesFolder(app::SystemEnvironment);
    runOptions.programs =
        std::make_shared<platform::desktop::SpawnedPrograms>(platform::desktop::UserSearchPath());
    auto run = app::GameRun::Open(std::move(runOptions));
    if (!run) {
        std::fprintf(stderr, "tessora: %s\n", run.message().c_str());
        return kCannotStart;
    }

    // This start's own notification first; those of later starts come through the channel.
    platform::desktop::PushClient& push = (*run)->Native().Push();
    if (options->notification) push.Open(*options->notification);
    auto channel = platform::desktop::NotificationChannel::Listen(
        channelPath, [&push](std::string data) { return push.Open(data); });
    if (!channel) spdlog::warn("later starts cannot hand over notifications: {}", channel.message());

    auto app = engine::App::Open(app::AppConfigFor(*options, /*headless=*/false, run->get()));
    if (!app) {
        std::fprintf(stderr, "tessora: %s\n", app.message().c_str());
        return kCannotStart;
    }
    return (*app)->run();
}
