/*
 * Joins a folder name and a picture number into one id and cuts such ids apart again by searching
 * for the separator.
 */
#include "play/PuzzleId.h"

#include <fmt/format.h>

#include "platform/Json.h"

namespace play {

std::string MakePuzzleId(std::string_view packFolderName, int pictureNumber) {
    return fmt::format("{}_{}", packFolderName, pictureNumber);
}

std::string_view PackNameOf(std::string_view puzzleId) {
    // Without a "_" find gives npos, and substr then returns the whole id.
    return puzzleId.substr(0, puzzleId.find('_'));
}

std::string_view PictureTextOf(std::string_view puzzleId) {
    const std::size_t first = puzzleId.find('_');
    if (first == std::string_view::npos) return {};
    std::string_view rest = puzzleId.substr(first + 1);
    // "Cats_12_3" gives "12"; the view points into the caller's text, which must outlive it.
    return rest.substr(0, rest.find('_'));
}

std::optional<int> PictureNumberOf(std::string_view puzzleId) {
    std::string_view text = PictureTextOf(puzzleId);
    if (text.empty()) return std::nullopt;
    return platform::json::ParseInteger(text);
}

}  // namespace play
