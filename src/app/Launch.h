#pragma once
// What the game's executable and the test driver set up alike before a run: where the app data
// folder is, the settings file, and the frame loop's configuration for the chosen device. The
// outside world (environment variables) is handed in.
#include <toml++/toml.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/app/App.h"
#include "engine/desktop/DeviceScreen.h"

namespace app {

// Reads an environment variable; none when it is not set.
using Environment = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> SystemEnvironment(const char* name);

// The app data folder: --data-dir, or one per device under $XDG_DATA_HOME/tessora/ (by default
// ~/.local/share/tessora/), so that a phone and a tablet keep their own saved games.
std::filesystem::path DataFolder(const Options& options, const Environment& env);

// The settings file: --settings, or $XDG_CONFIG_HOME/tessora/settings.toml (by default
// ~/.config/tessora/) when that exists. `loaded` is false when there is none: the built-in service
// answers then.
struct Settings {
    std::filesystem::path file;
    bool loaded = false;
    toml::table values;
};
// A file that was asked for and is missing, one that cannot be read or is no TOML: the reason, in
// one line naming the file.
struct SettingsResult {
    std::optional<Settings> settings;
    std::string error;
};
SettingsResult LoadSettings(const Options& options, const Environment& env);

engine::DeviceScreen ScreenOf(const DeviceProfile& device);

class GameRun;

// The frame loop of a run of the game on this device, its first scene included, its World seeded
// with the run's seed. `run` must outlive the frame loop; none runs the widget gallery instead of
// the game.
engine::AppConfig AppConfigFor(const Options& options, bool headless, GameRun* run = nullptr);

}  // namespace app
