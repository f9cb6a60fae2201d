#pragma once
// Where a dropped or turned piece comes to rest: the centre of the cell under it, kept inside the
// extended grid, on the lattice of the turn it will have (see BoardGrid.h). The glide of a drop and
// the glide of a quarter turn both end there, and the rest of the group follows rigidly, so every
// member lands on a centre of the same lattice.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "board/BoardGrid.h"

namespace board {

// The lattice cell a piece at `position` snaps to. `turns` is the piece's quarter turns now;
// `willRotate` says that the group is about to turn once more, so the target is on the lattice of
// the next turn. With margins, a negative coordinate goes to the cell one below its truncated index
// (an exact negative multiple of the step one further still); without margins nothing goes below
// column or row 0.
glm::ivec2 SnapCell(const BoardGrid& grid, glm::vec2 position, int turns, bool willRotate);

// The centre of that cell in board units, z = 0 (the lifted piece sinks back as it glides).
glm::vec3 GetSnapPosition(const BoardGrid& grid, glm::vec2 position, int turns, bool willRotate);

// The turns a piece ends with after the snap: one more when it is about to turn.
inline int TurnsAfterSnap(int turns, bool willRotate) {
    return NormalTurns(turns + (willRotate ? 1 : 0));
}

}  // namespace board
