/*
 * Pure grid arithmetic that turns board coordinates into cells and stack numbers and back. Two
 * ways of counting live side by side: the grid's own cells, which number the stacks and truncate
 * toward zero, and the lattice of a piece's turn, which rounds down and swaps its steps for odd
 * turns. Positions reach a stack through a cell index and a bounds test, and lattice cells take
 * the same path by way of their centre. The divisions need positive steps, which the validity
 * check at the end confirms.
 */
#include "board/BoardGrid.h"

#include <algorithm>
#include <cmath>

namespace board {

namespace {

// Positions this far out (in steps) are off any board; keeping quotients inside it keeps the
// conversions to int defined for hostile or damaged values.
constexpr float kFarOut = 1.0e6f;

// Rounds up for a positive b. Integer division already cuts a negative quotient upward, so only a
// non-negative a needs b - 1 added: 7 by 4 gives 10 / 4 = 2, and -7 by 4 gives -(7 / 4) = -1.
int CeilDiv(int a, int b) {
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// The finite test has to be there because a NaN compares false with the limit and would otherwise
// pass as near.
bool FarOut(float coordinate, int step) {
    return !std::isfinite(coordinate) || std::fabs(coordinate / static_cast<float>(step)) > kFarOut;
}

// First lattice index whose centre is at or beyond `low`, and last whose centre is below `high`.
int FirstCentreAtOrAbove(int low, int step) {
    // Centre i lies at i * step + step / 2, so half a step comes off before dividing. With low
    // -100 and step 50, CeilDiv(-125, 50) is -2, whose centre is -75.
    return CeilDiv(low - step / 2, step);
}
int LastCentreBelow(int high, int step) {
    // A centre exactly on `high` is excluded. With high 125 and step 50, CeilDiv(100, 50) is 2,
    // less one is 1: centre 75 counts and centre 125 does not.
    return CeilDiv(high - step / 2, step) - 1;
}

}  // namespace

int BoardGrid::CellIndexUnder(float coordinate, int step, int margin) {
    float quotient = coordinate / static_cast<float>(step);
    // A NaN is not below zero, so it ends up on the positive far side.
    if (!std::isfinite(quotient)) quotient = coordinate < 0 ? -kFarOut : kFarOut;
    quotient = std::clamp(quotient, -kFarOut, kFarOut);
    int cell = static_cast<int>(quotient);  // toward zero
    // Truncation puts both -0.5 and 0.5 steps in cell 0; the extra step gives the first margin
    // cell its own index, -1.
    if (coordinate < 0 && margin > 0) cell -= 1;
    return cell;
}

glm::ivec2 TurnClockwise(glm::ivec2 v, int turns) {
    // The count is normalised first, so -1 runs three turns: (1, 0) becomes (0, -1), (-1, 0), then
    // (0, 1).
    for (int i = NormalTurns(turns); i > 0; --i) v = {v.y, -v.x};
    return v;
}

BoardGrid BoardGrid::From(const BoardTemplate& t, ExtraTileSpace space) {
    return BoardGrid{t.columns,        t.rows,        t.pieceHorizontalDistance, t.pieceVerticalDistance,
                     space.horizontal, space.vertical};
}

bool BoardGrid::IsBorderPiece(int piece) const {
    const glm::ivec2 cell = TrueCell(piece);
    return cell.x == 0 || cell.x == columns - 1 || cell.y == 0 || cell.y == rows - 1;
}

bool BoardGrid::IsCell(glm::ivec2 cell) const {
    return cell.x >= -extraHorizontalTileSpace && cell.x < columns + extraHorizontalTileSpace &&
           cell.y >= -extraVerticalTileSpace && cell.y < rows + extraVerticalTileSpace;
}

int BoardGrid::StackIndex(glm::ivec2 cell) const {
    if (!IsCell(cell)) return -1;
    // Adding the margins makes the lowest cell index 0. With 4 columns and margins of 1 a row has
    // 6 cells, so cell (0, 0) is stack 1 + 1 * 6 = 7, and CellOfStack takes 7 back to (0, 0).
    return (cell.x + extraHorizontalTileSpace) + (cell.y + extraVerticalTileSpace) * NewColumns();
}

glm::ivec2 BoardGrid::CellOfStack(int index) const {
    return {index % NewColumns() - extraHorizontalTileSpace, index / NewColumns() - extraVerticalTileSpace};
}

int BoardGrid::GetCurrentPositionOfTile(glm::vec2 position) const {
    if (FarOut(position.x, pieceHorizontalDistance) || FarOut(position.y, pieceVerticalDistance)) return -1;
    const glm::ivec2 cell{CellIndexUnder(position.x, pieceHorizontalDistance, extraHorizontalTileSpace),
                          CellIndexUnder(position.y, pieceVerticalDistance, extraVerticalTileSpace)};
    return StackIndex(cell);
}

glm::ivec2 BoardGrid::Steps(int turns) const {
    return NormalTurns(turns) % 2 == 0 ? glm::ivec2{pieceHorizontalDistance, pieceVerticalDistance}
                                       : glm::ivec2{pieceVerticalDistance, pieceHorizontalDistance};
}

glm::ivec2 BoardGrid::LatticeCentre(glm::ivec2 latticeCell, int turns) const {
    const glm::ivec2 step = Steps(turns);
    return latticeCell * step + step / 2;
}

glm::ivec2 BoardGrid::LatticeCellAt(glm::vec2 position, int turns) const {
    const glm::ivec2 step = Steps(turns);
    auto axis = [](float coordinate, int s) {
        // Floor, unlike CellIndexUnder: exactly -1 step is lattice cell -1 here, while the grid's
        // count with margins makes it -2.
        float q = std::floor(coordinate / static_cast<float>(s));
        if (!std::isfinite(q)) q = coordinate < 0 ? -kFarOut : kFarOut;
        if (q < -kFarOut) q = -kFarOut;
        if (q > kFarOut) q = kFarOut;
        return static_cast<int>(q);
    };
    return {axis(position.x, step.x), axis(position.y, step.y)};
}

glm::ivec2 BoardGrid::LatticeOffset(int fromPiece, int toPiece, int turns) const {
    // The offset is taken in the unturned picture and then turned. From piece 0 to piece 1 it is
    // (1, 0), which one turn makes (0, -1): the right-hand neighbour now lies below.
    return TurnClockwise(TrueCell(toPiece) - TrueCell(fromPiece), turns);
}

int BoardGrid::StackOfLatticeCell(glm::ivec2 latticeCell, int turns) const {
    // The way leads through the centre because with unequal steps an odd turn's lattice cells do
    // not coincide with grid cells, so their indices cannot be used as grid indices.
    const int stack = GetCurrentPositionOfTile(glm::vec2(LatticeCentre(latticeCell, turns)));
    return stack < 0 ? TrayStackIndex() : stack;
}

glm::ivec2 BoardGrid::FirstLatticeCell(int turns) const {
    const glm::ivec2 step = Steps(turns);
    // The edge is measured in the grid's own steps whatever the turn; only the spacing of the
    // centres follows the turn.
    return {FirstCentreAtOrAbove(-extraHorizontalTileSpace * pieceHorizontalDistance, step.x),
            FirstCentreAtOrAbove(-extraVerticalTileSpace * pieceVerticalDistance, step.y)};
}

glm::ivec2 BoardGrid::LastLatticeCell(int turns) const {
    const glm::ivec2 step = Steps(turns);
    return {LastCentreBelow((columns + extraHorizontalTileSpace) * pieceHorizontalDistance, step.x),
            LastCentreBelow((rows + extraVerticalTileSpace) * pieceVerticalDistance, step.y)};
}

bool BoardGrid::IsValid() const {
    return columns >= 2 && rows >= 2 && pieceHorizontalDistance > 0 && pieceVerticalDistance > 0 &&
           extraHorizontalTileSpace >= 0 && extraVerticalTileSpace >= 0;
}

}  // namespace board
