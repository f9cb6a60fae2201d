#pragma once
// Boards for tests: the ten real grids on a few screens, and the gesture steps that move a group as
// the piece behaviour does (lift or pull, then settle where the snap says).
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoardState.h"
#include "board/BoardTemplates.h"
#include "board/SnapTarget.h"

namespace board::testing {

struct Screen {
    float width;
    float height;
};
inline constexpr Screen kTablet{2048, 1536};
inline constexpr Screen kWidePhone{1920, 1080};

inline BoardGrid GridFor(const BoardTemplate& t, Screen screen = kTablet) {
    return BoardGrid::From(t, ExtraTileSpaceFor(t, screen.width, screen.height));
}

inline BoardGrid GridFor(int pieceCount, Quality quality, Screen screen = kTablet) {
    return GridFor(*FindBoardTemplate(pieceCount, quality), screen);
}

inline std::vector<int> Turns(const BoardGrid& grid, int turns) {
    return std::vector<int>(static_cast<std::size_t>(grid.PieceCount()), turns);
}

// Lifts the piece's group (or pulls it from the tray) and lets it settle with the piece in `cell`
// and `rotation` turns. False when the lift was refused.
inline bool SettleAt(BoardState& state, int piece, glm::ivec2 cell, int rotation) {
    const bool taken = state.InTray(piece) ? state.PullFromTray(piece) : state.Lift(piece);
    return taken && state.UpdateTilesInTilesPositionsArray(piece, cell, rotation);
}

// A drop as a player makes it: the piece let go at `position` glides to its snap target and the
// join pass runs. `turn` makes it a tap-turn instead. Gives the merges.
inline std::vector<Merge> DropAt(BoardState& state, int piece, glm::vec2 position, bool turn = false) {
    const int rotation = state.Piece(piece).rotation;
    const glm::ivec2 cell = SnapCell(state.Grid(), position, rotation, turn);
    if (!SettleAt(state, piece, cell, TurnsAfterSnap(rotation, turn))) return {};
    return state.AddTileToGroup(piece);
}

// Where a piece must lie to be edge to edge with `anchor` as the picture has them.
inline glm::ivec2 CellBeside(const BoardState& state, int anchor, int piece) {
    const PieceState& a = state.Piece(anchor);
    return a.cell + state.Grid().LatticeOffset(anchor, piece, a.rotation);
}

}  // namespace board::testing
