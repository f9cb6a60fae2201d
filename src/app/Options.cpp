/*
 * Parses the command line into Options in two stages: the command-line library fills plain
 * strings, then the device text is turned into a profile. A failure in either stage returns
 * nothing and leaves the reason in exitCode, so callers must look at exitCode when no options come
 * back.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include "app/BuildInfo.h"
#include "platform/CommandLine.h"

namespace app {

namespace {
constexpr int kUsageError = 2;
}

std::optional<DeviceProfile> ParseDevice(const std::string& text) {
    if (text == "tablet") return DeviceProfile{"tablet", 2048, 1536, 264};
    if (text == "phone") return DeviceProfile{"phone", 1920, 1080, 420};
    DeviceProfile d{text};
    char x = 0, at = 0, extra = 0;
    // Exactly five conversions must succeed. "1280x720@320" gives five, while "1280x720@320dpi"
    // also fills `extra`, gives six and is refused. The field widths keep numbers within int: in
    // "123456x720@320" the width stops at 12345, `x` receives '6' and the text is refused.
    if (std::sscanf(text.c_str(), "%5d%c%5d%c%4d%c", &d.width, &x, &d.height, &at, &d.dpi, &extra) != 5 ||
        x != 'x' || at != '@')
        return std::nullopt;
    // The game's canvases are laid out for landscape screens, from 4:3 to about 2.2:1.
    if (d.width < d.height || d.width > d.height * 3 || d.dpi < 50) return std::nullopt;
    return d;
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, int& exitCode,
                                    const MoreFlags& more, const std::string& program) {
    CLI::App cli{"Tessora, a jigsaw puzzle game", program};
    cli.set_version_flag("--version", "Tessora " + std::string(GameVersion()));
    std::string device = "tablet";
    Options options;
    cli.add_option("--device", device, "tablet (2048x1536@264), phone (1920x1080@420) or WxH@DPI")
        ->capture_default_str();
    cli.add_option("--data-dir", options.dataDir, "The app data folder (default: one per device)");
    auto* settings =
        cli.add_option("--settings", options.settingsFile,
                       "Backend settings file (default: $XDG_CONFIG_HOME/tessora/settings.toml)");
    std::string notification;
    auto* note = cli.add_option("--notification", notification,
                                "Open the game as from a push notification with this JSON data");

    // The caller's flags must be registered before parsing, or they would be rejected as unknown.
    if (more) more(cli);

    if (!platform::ParseCommandLine(cli, args, program, kUsageError, exitCode)) return std::nullopt;
    auto profile = ParseDevice(device);
    if (!profile) {
        std::fprintf(stderr, "%s: unknown device '%s': use tablet, phone or WxH@DPI (landscape)\n",
                     program.c_str(), device.c_str());
        exitCode = kUsageError;
        return std::nullopt;
    }
    options.device = *profile;
    // Counting occurrences tells an option that was given from one left out, whatever its text.
    // `notification` likewise stays unset unless its flag appeared.
    options.settingsGiven = settings->count() > 0;
    if (note->count() > 0) options.notification = notification;
    exitCode = 0;
    return options;
}

}  // namespace app
