#pragma once
// Puzzle ids: the pack's folder name, "_", and the picture's number within the pack. Folder names
// hold no "_", so the pack is the text before the first "_" and the picture the text between the
// first and the second.
#include <optional>
#include <string>
#include <string_view>

namespace play {

std::string MakePuzzleId(std::string_view packFolderName, int pictureNumber);
std::string_view PackNameOf(std::string_view puzzleId);
std::string_view PictureTextOf(std::string_view puzzleId);
// The picture number, or none when that text is no number.
std::optional<int> PictureNumberOf(std::string_view puzzleId);

}  // namespace play
