#include "board/SnapTarget.h"

#include <algorithm>
#include <cmath>

namespace board {

namespace {

constexpr float kFarOut = 1.0e6f;

int AxisCell(float coordinate, int step, int margin) {
    float quotient = coordinate / static_cast<float>(step);
    if (!std::isfinite(quotient)) quotient = coordinate < 0 ? -kFarOut : kFarOut;
    quotient = std::clamp(quotient, -kFarOut, kFarOut);
    int cell = static_cast<int>(quotient);  // toward zero
    if (coordinate < 0 && margin > 0) cell -= 1;
    return cell;
}

}  // namespace

glm::ivec2 SnapCell(const BoardGrid& grid, glm::vec2 position, int turns, bool willRotate) {
    const int finalTurns = TurnsAfterSnap(turns, willRotate);
    const glm::ivec2 step = grid.Steps(finalTurns);
    const glm::ivec2 first = grid.FirstLatticeCell(finalTurns);
    const glm::ivec2 last = grid.LastLatticeCell(finalTurns);
    const int column = AxisCell(position.x, step.x, grid.extraHorizontalTileSpace);
    const int row = AxisCell(position.y, step.y, grid.extraVerticalTileSpace);
    return {std::clamp(column, first.x, last.x), std::clamp(row, first.y, last.y)};
}

glm::vec3 GetSnapPosition(const BoardGrid& grid, glm::vec2 position, int turns, bool willRotate) {
    const int finalTurns = TurnsAfterSnap(turns, willRotate);
    const glm::ivec2 centre = grid.LatticeCentre(SnapCell(grid, position, turns, willRotate), finalTurns);
    return {static_cast<float>(centre.x), static_cast<float>(centre.y), 0.0f};
}

}  // namespace board
