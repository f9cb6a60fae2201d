#pragma once
// The driver's puzzle commands: a puzzle started from the menu as a player starts one, and the
// board read as the player sees it.
//   puzzle COUNT r|s t|nt new|continue   the first built-in picture, as if chosen in the menu
//   board                                "columns", "rows", "completed", "seconds", "pieces";
//                                        fails until a board is ready for touches
// A piece is {"id", "group", "turns", "tray", "at", "home"}: "at" is the device pixel of its
// centre, or of its tray cell while that is in view (null while it is scrolled out of view);
// "home" that of its true cell.
#include <nlohmann/json.hpp>
#include <string>

#include "Driver.h"

namespace driver {

struct PuzzleChoice {
    int pieces = 42;
    bool rotation = false;
    bool timer = false;
    bool resume = false;
};

// Reads "COUNT r|s t|nt new|continue"; none for anything else.
std::optional<PuzzleChoice> ParsePuzzleChoice(const std::vector<std::string>& words);

// Hands the choice to the hub as the menu's picture cell and difficulty popup do, and leaves the
// menu for the puzzle.
Outcome StartPuzzle(Driver& driver, const PuzzleChoice& choice);

// The board as the player sees it; `why` says what is missing when it is not ready for touches.
std::optional<nlohmann::ordered_json> ReadBoard(Driver& driver, std::string& why);

}  // namespace driver
