/*
 * Turns a resource name into a file in the resource folder, then into bytes or text. Text relies
 * on Bytes and Bytes on Path, so the name check and the search order are the same for all three. A
 * miss travels up as an empty optional, then as an error result, and ends in Text as a log line
 * and an empty string.
 */
#include "core/KTResources.h"

#include <array>
#include <system_error>

#include "platform/DataDir.h"
#include "platform/Log.h"

namespace {
// The kinds of file a resource may be, in the order they are looked for.
constexpr std::array<std::string_view, 7> kExtensions = {"", ".json", ".zip", ".png", ".jpg", ".wav", ".ogg"};
// The largest resource: an asset archive of pictures and masks.
constexpr std::size_t kMaxResourceBytes = 512u << 20;
}  // namespace

std::optional<std::filesystem::path> KTResources::Path(std::string_view name) const {
    // Joining with a path that begins with "/" would discard folder_, hence the test of the first
    // character. ".." is refused anywhere in the name, so "a..b" finds nothing either.
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') return std::nullopt;
    // "gameConfig" is tried as it stands, then as "gameConfig.json", "gameConfig.zip" and so on;
    // the first regular file wins, so a .json hides a .png of the same name.
    for (std::string_view extension : kExtensions) {
        std::filesystem::path candidate = folder_ / (std::string(name) + std::string(extension));
        // With an error code the check does not throw; a path that cannot be examined counts as no
        // file.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

platform::Result<platform::Bytes> KTResources::Bytes(std::string_view name) const {
    auto path = Path(name);
    if (!path) {
        return platform::MakeError(
            platform::ErrorKind::NotFound,
            "no built-in resource \"" + std::string(name) + "\" in " + folder_.string());
    }
    return platform::ReadWholeFile(*path, kMaxResourceBytes);
}

std::string KTResources::Text(std::string_view name) const {
    auto bytes = Bytes(name);
    if (!bytes) {
        spdlog::error("resources: {}", bytes.message());
        return {};
    }
    return std::string(platform::AsText(*bytes));
}
