#pragma once
// The game's command line: which device it pretends to be, where its files live.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

// A device screen the window shows, scaled and letterboxed.
struct DeviceProfile {
    std::string name;  // "tablet", "phone" or "WxH@DPI"
    int width = 2048;
    int height = 1536;
    int dpi = 264;
};

struct Options {
    DeviceProfile device;
    std::string dataDir;       // empty: one per device under $XDG_DATA_HOME/tessora/
    std::string settingsFile;  // empty: $XDG_CONFIG_HOME/tessora/settings.toml when it exists
    bool settingsGiven = false;
    std::optional<std::string> notification;  // additional data of an opened push notification
};

// Reads a device name: "tablet", "phone" or "WxH@DPI" for any landscape screen.
std::optional<DeviceProfile> ParseDevice(const std::string& text);

// Flags of a caller's own beside the game's (the test driver's seed, clock and network switch).
using MoreFlags = std::function<void(CLI::App& cli)>;

// Parses argv. On --help or --version prints and sets exitCode to 0; on a wrong flag prints one
// line to stderr, starting with `program`, and sets exitCode to 2. Returns the options when the
// game should start.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, int& exitCode,
                                    const MoreFlags& more = {}, const std::string& program = "tessora");

}  // namespace app
