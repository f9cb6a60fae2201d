/*
 * Turns the parsed options and the environment into what a run starts from: the app data folder,
 * the settings table and the frame loop's configuration. Both folder lookups go through one XDG
 * rule and read variables through the function passed in, so a caller can supply its own. The
 * settings are parsed as TOML here, but their sections and keys are not checked.
 */
#include "app/Launch.h"

#include <cstdlib>

#include "app/GameRun.h"
#include "app/GameScenes.h"
#include "platform/DataDir.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// A settings file holds a few addresses and keys; anything larger is not one.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

// $NAME when it is set to an absolute path, else $HOME followed by `fallback`.
fs::path XdgFolder(const Environment& env, const char* name, const char* fallback) {
    // An empty or relative value counts as unset: XDG_DATA_HOME=data falls through to
    // $HOME/.local/share, and without HOME to /tmp/.local/share.
    if (auto set = env(name); set && !set->empty() && fs::path(*set).is_absolute()) return *set;
    const auto home = env("HOME");
    return fs::path(home && !home->empty() ? *home : "/tmp") / fallback;
}

}  // namespace

std::optional<std::string> SystemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

fs::path DataFolder(const Options& options, const Environment& env) {
    if (!options.dataDir.empty()) return options.dataDir;
    return XdgFolder(env, "XDG_DATA_HOME", ".local/share") / "tessora" / options.device.name;
}

SettingsResult LoadSettings(const Options& options, const Environment& env) {
    Settings settings;
    if (options.settingsGiven) {
        settings.file = options.settingsFile;
    } else {
        settings.file = XdgFolder(env, "XDG_CONFIG_HOME", ".config") / "tessora" / "settings.toml";
        std::error_code ec;
        // The error_code form does not throw, and a failed check counts as no file: the result
        // then has settings with `loaded` false and no error. A file named by --settings skips
        // this test, so a missing one fails at the read below.
        if (!fs::exists(settings.file, ec)) return {settings, {}};
    }
    const std::string name = settings.file.string();
    auto bytes = platform::ReadWholeFile(settings.file, kMaxSettingsBytes);
    if (!bytes) return {std::nullopt, "settings file " + name + ": " + bytes.message()};
    const std::string text(bytes->begin(), bytes->end());
    try {
        settings.values = toml::parse(text, name);
    } catch (const toml::parse_error& e) {
        const auto& at = e.source().begin;
        return {std::nullopt, "settings file " + name + " line " + std::to_string(at.line) + ": " +
                                  std::string(e.description())};
    }
    settings.loaded = true;
    return {std::move(settings), {}};
}

engine::DeviceScreen ScreenOf(const DeviceProfile& device) {
    return engine::DeviceScreen{device.width, device.height, device.dpi};
}

engine::AppConfig AppConfigFor(const Options& options, bool headless, GameRun* run) {
    engine::AppConfig config;
    config.device = ScreenOf(options.device);
    config.headless = headless;
    // Without a run the seed keeps AppConfig's own default.
    if (run) config.seed = run->Seed();
    config.setup = [run](engine::World& world) { InstallGame(world, run); };
    return config;
}

}  // namespace app
