#pragma once
// The command line of tessora-tools: one developer scene a run, named by its first word, with the
// game's --settings and --data-dir and the scene's own values as flags. --help explains each.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devtools {

// The names of the developer scenes.
namespace tool {
inline constexpr std::string_view kPublish = "publish";
inline constexpr std::string_view kLinkCategories = "link-categories";
inline constexpr std::string_view kLinkPacks = "link-packs";
inline constexpr std::string_view kLinkPictures = "link-pictures";
inline constexpr std::string_view kLinkPremiumPictures = "link-premium-pictures";
inline constexpr std::string_view kTagPictures = "tag-pictures";
inline constexpr std::string_view kTagPacks = "tag-packs";
inline constexpr std::string_view kCheckBackend = "check-backend";
inline constexpr std::string_view kCheckStorage = "check-storage";
}  // namespace tool

struct ToolRequest {
    std::string tool;
    std::string settingsFile;  // empty: $XDG_CONFIG_HOME/tessora/settings.toml when it exists
    bool settingsGiven = false;
    std::string dataDir;  // empty: the game's own on the tablet
    bool verbose = false;
    std::optional<std::uint64_t> seed;

    std::string applicationId;  // publish
    std::string sheet;          // tag-pictures, tag-packs; empty: the tool's own default
    std::string packId;         // tag-pictures
    bool allPacks = false;      // tag-pictures
    std::string login;          // check-backend
    bool newUser = false;       // check-backend
    std::string item;           // check-storage; empty: the tool's own default
};

inline constexpr int kExitDone = 0;
inline constexpr int kExitStopped = 1;
inline constexpr int kExitUsage = 2;

// Parses the arguments (the program name first). On --help prints and sets exitCode to 0; on a
// wrong or missing word prints one line to stderr and sets it to 2. Returns the request when a
// tool should run.
std::optional<ToolRequest> ParseToolCommandLine(const std::vector<std::string>& args, int& exitCode);

}  // namespace devtools
