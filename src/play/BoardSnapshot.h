#pragma once
// Board snapshots: taking one from the board's rule state, putting one back onto a freshly cut
// board, and their files (one per puzzle variant, named by the progress record). A snapshot is a
// function of cells and groups, never of where a finger or a glide has a piece at that moment, so
// a save during a drag, a glide or a turn writes every group whole and in cells; a piece on its way
// to the tray counts as in the tray.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/BoardState.h"
#include "platform/DataDir.h"
#include "platform/Result.h"
#include "play/KTGameStateModel.h"
#include "play/KTProgressModel.h"
#include "play/KTPuzzleStatesModel.h"

namespace play {

// GameStateManager::GetGameState: one group entry per piece id, each with the pieces of that group
// that lie on the board (held ones at the cells they rest in), and the clock's seconds.
KTGameStateModel CaptureSnapshot(const board::BoardState& state, float timeSpent);

// The snapshot's file text, in the saved-file layout.
std::string FormatSnapshot(const KTGameStateModel& snapshot);

struct SnapshotRestore {
    float timeSpent = 0;
    int merges = 0;  // the joins the restored board shows
    // Stored stack indices that did not fit this screen's grid (margins differ between screens)
    // and were worked out again from the positions.
    int indicesWorkedOut = 0;
};

// Places the snapshot onto the board: each piece at the lattice cell of its saved position, in
// the group its saved group names (kept under the group's lowest piece id), every other piece in
// the tray with the turns it has. None, with the board unchanged and `why` set, when the snapshot
// cannot be placed; the caller then treats it as missing.
std::optional<SnapshotRestore> RestoreSnapshot(const KTGameStateModel& snapshot, board::BoardState& state,
                                               std::string* why = nullptr);

// The counter a restored game runs on with: 1 plus the joins the board shows (the piece count,
// a completed board, is stored as 0). The file's own counter may lag the snapshot: the snapshot is
// written first, and a kill between the two writes keeps the older counter.
inline int CounterAfterRestore(const SnapshotRestore& restored) {
    return 1 + restored.merges;
}

// Snapshot names come from pack folder names, which come from the catalogue: a name that would
// reach into a folder or stand for one is refused.
bool IsSafeSnapshotName(std::string_view name);

// The save of a puzzle in progress, in its order: the snapshot of the variant, then the record
// into the states model, then the puzzle-states file. The states file is written even when the
// snapshot could not be; the first failure is returned.
platform::Status SaveGameState(const platform::DataDir& folder, const board::BoardState& state,
                               float timeSpent, const std::shared_ptr<KTProgressModel>& record,
                               const PuzzleVariant& variant, KTPuzzleStatesModel& states);

// The restore of a continued game: reads the variant's snapshot, places it and sets the variant's
// counter from it. None when there is no snapshot to use (missing, empty, damaged or not
// placeable); the board and the record are then unchanged and the game is played as a new one.
std::optional<SnapshotRestore> LoadGameState(const platform::DataDir& folder, board::BoardState& state,
                                             KTProgressModel& record, const PuzzleVariant& variant);

}  // namespace play
