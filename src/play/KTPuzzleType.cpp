/*
 * Turns a difficulty into its name and back through one table, whose order must match the enum
 * values because the value is the index.
 */
#include "play/KTPuzzleType.h"

#include "platform/Json.h"

namespace play {

namespace {

constexpr std::array<std::string_view, NUMBER_OF_PUZZLE_TYPES> kNames = {"x42", "x72", "x143", "x288",
                                                                         "x550"};

}  // namespace

std::string_view NameOf(KTPuzzleType type) {
    const int value = static_cast<int>(type);
    return IsPuzzleType(value) ? kNames[static_cast<std::size_t>(value)] : std::string_view();
}

std::optional<KTPuzzleType> ParsePuzzleType(std::string_view text) {
    // "2" gives x143. "7" is a number but out of range, so it goes on to the names, matches none
    // and gives nullopt.
    if (auto value = platform::json::ParseInteger(text); value && IsPuzzleType(*value))
        return static_cast<KTPuzzleType>(*value);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (text == kNames[i]) return static_cast<KTPuzzleType>(i);
    }
    return std::nullopt;
}

}  // namespace play
