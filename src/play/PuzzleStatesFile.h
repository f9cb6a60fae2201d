#pragma once
// The puzzle-states file, "puzzleStates" in the app data folder: reading it into the model and
// writing the model back in the saved-file layout. A file that cannot be read is never lost: before
// anything can overwrite it, it is kept under another name ("puzzleStates.damaged", then
// "-2" and on); a file of which only some entries are unreadable is read without them and a copy is
// kept the same way.
#include <string>
#include <string_view>

#include "platform/DataDir.h"
#include "platform/Result.h"
#include "play/KTPuzzleStatesModel.h"

namespace play {

inline constexpr std::string_view kPuzzleStatesFileName = "puzzleStates";

struct PuzzleStatesRead {
    KTPuzzleStatesModel model;  // empty when the file is missing, empty or unreadable
    int skippedEntries = 0;
    std::string keptAs;  // the name the file (or a copy) was kept under; empty when none was
};

// GameStateManager::GetPuzzleStatesModel.
PuzzleStatesRead ReadPuzzleStates(const platform::DataDir& folder);

// The model's JSON text, exactly as the file holds it.
std::string FormatPuzzleStates(const KTPuzzleStatesModel& model);

// Replaces the file whole: a kill or a full disk leaves the old file as it was.
platform::Status WritePuzzleStates(const platform::DataDir& folder, const KTPuzzleStatesModel& model);

}  // namespace play
