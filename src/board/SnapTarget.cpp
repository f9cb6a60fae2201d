/*
 * Finds the resting point of a piece in two steps: SnapCell picks the cell, and GetSnapPosition
 * turns it into that cell's centre.
 */
#include "board/SnapTarget.h"

#include <algorithm>

namespace board {

glm::ivec2 SnapCell(const BoardGrid& grid, glm::vec2 position, int turns, bool willRotate) {
    const int finalTurns = TurnsAfterSnap(turns, willRotate);
    // Step and bounds must come from the same final turn, or the clamp would limit an index of
    // another lattice.
    const glm::ivec2 step = grid.Steps(finalTurns);
    const glm::ivec2 first = grid.FirstLatticeCell(finalTurns);
    const glm::ivec2 last = grid.LastLatticeCell(finalTurns);
    const int column = BoardGrid::CellIndexUnder(position.x, step.x, grid.extraHorizontalTileSpace);
    const int row = BoardGrid::CellIndexUnder(position.y, step.y, grid.extraVerticalTileSpace);
    return {std::clamp(column, first.x, last.x), std::clamp(row, first.y, last.y)};
}

glm::vec3 GetSnapPosition(const BoardGrid& grid, glm::vec2 position, int turns, bool willRotate) {
    const int finalTurns = TurnsAfterSnap(turns, willRotate);
    // SnapCell takes the original turns, as it adds the coming turn itself.
    const glm::ivec2 centre = grid.LatticeCentre(SnapCell(grid, position, turns, willRotate), finalTurns);
    return {static_cast<float>(centre.x), static_cast<float>(centre.y), 0.0f};
}

}  // namespace board
