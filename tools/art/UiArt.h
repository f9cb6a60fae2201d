#pragma once
// The interface pictures, drawn with Cairo in the game's look: menu and shop art, the eight
// Recommended themes, the window icon, the tutorial's hands, seasonal decorations and the board
// frame. None carries text: every word the player reads is set by the screens.
#include <string>
#include <vector>

namespace art {

// The Recommended row's theme words, one picture each.
std::vector<std::string> ThemeWords();

// Each writes its group of files; `tree` is the otherAssets archive's tree, `resources` the
// folder of pictures that ship beside the archives.
void WriteMenuArt(const std::string& tree, const std::string& resources);
void WriteThemes(const std::string& tree);
void WriteInterfaceArt(const std::string& resources);

}  // namespace art
