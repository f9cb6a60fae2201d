#pragma once
// The board's grid: the picture's columns and rows, the steps between piece centres and the margin
// cells around the picture, with every index formula that the board, the cut, the joins and the
// snapshots share. Plain data and pure arithmetic; nothing here knows of a scene.
//
// Board units are picture pixels, origin at the picture's bottom-left corner, y up. Piece i lies
// in column i mod columns and row i div columns of the picture. The extended grid runs from
// column -eH to columns + eH - 1 and from row -eV to rows + eV - 1; its cell (c, r) is stack
// (c + eH) + (r + eV) * newColumns, and the one stack after the cells is the tray stack.
//
// A piece turned an odd number of quarter turns is a vD-wide, hD-tall shape, so a group of such
// pieces lies edge to edge only with its centres vD apart sideways and hD apart up and down: each
// piece sits on the lattice of its own turn ("lattice cell" below), which is the grid's own cells
// for even turns and the swapped steps for odd ones. Joins compare lattice cells; the stacks stay
// on the grid's cells, and a piece's stack is the cell its centre lies in.
#include <glm/vec2.hpp>

#include "board/BoardTemplates.h"

namespace board {

// Quarter turns clockwise, 0 to 3; a piece's z angle is -90 degrees times the count.
inline constexpr int kQuarterTurns = 4;

inline constexpr int NormalTurns(int turns) {
    return ((turns % kQuarterTurns) + kQuarterTurns) % kQuarterTurns;
}

// A vector of whole cells turned clockwise by quarter turns: (x, y) becomes (y, -x) per turn.
glm::ivec2 TurnClockwise(glm::ivec2 v, int turns);

struct BoardGrid {
    int columns = 0;
    int rows = 0;
    int pieceHorizontalDistance = 0;   // hD
    int pieceVerticalDistance = 0;     // vD
    int extraHorizontalTileSpace = 0;  // eH: margin columns on each side
    int extraVerticalTileSpace = 0;    // eV: margin rows above and below

    static BoardGrid From(const BoardTemplate& t, ExtraTileSpace space);

    int PieceCount() const { return columns * rows; }
    int NewColumns() const { return columns + 2 * extraHorizontalTileSpace; }
    int NewRows() const { return rows + 2 * extraVerticalTileSpace; }
    int CellCount() const { return NewColumns() * NewRows(); }
    int TrayStackIndex() const { return CellCount(); }
    int StackCount() const { return CellCount() + 1; }

    // The picture cell a piece belongs in.
    glm::ivec2 TrueCell(int piece) const { return {piece % columns, piece / columns}; }
    int PieceAt(glm::ivec2 trueCell) const { return trueCell.y * columns + trueCell.x; }
    bool IsPictureCell(glm::ivec2 cell) const {
        return cell.x >= 0 && cell.x < columns && cell.y >= 0 && cell.y < rows;
    }
    bool IsBorderPiece(int piece) const;

    bool IsCell(glm::ivec2 cell) const;
    // The stack of a cell of the extended grid; -1 for a cell outside it.
    int StackIndex(glm::ivec2 cell) const;
    // The cell of a stack index below CellCount().
    glm::ivec2 CellOfStack(int index) const;
    int TrueStackIndex(int piece) const { return StackIndex(TrueCell(piece)); }

    // The column (or row) under a coordinate as the grid counts it: truncated toward zero, one
    // further on the negative side when there are margins. Far-off and non-finite coordinates are
    // kept a million steps out, so the answer is always a defined int.
    static int CellIndexUnder(float coordinate, int step, int margin);

    // The stack under a position, or -1 outside the extended grid. Coordinates are truncated
    // toward zero; with margins the negative side then goes one further, so x = -1 is column -1
    // and x = -hD column -2; without margins a small negative coordinate falls into column 0.
    int GetCurrentPositionOfTile(glm::vec2 position) const;

    // Steps between centres on the lattice of a turn: (hD, vD) for even turns, (vD, hD) for odd.
    glm::ivec2 Steps(int turns) const;
    // The centre of a lattice cell: cell times step plus half a step, halves taken whole.
    glm::ivec2 LatticeCentre(glm::ivec2 latticeCell, int turns) const;
    // The lattice cell whose square holds a position (rounding down on both sides).
    glm::ivec2 LatticeCellAt(glm::vec2 position, int turns) const;
    // Where a group member lies relative to another member of a group turned that many times.
    glm::ivec2 LatticeOffset(int fromPiece, int toPiece, int turns) const;
    // The stack that holds a piece resting in a lattice cell: the cell its centre lies in, or the
    // tray stack when that is outside the extended grid.
    int StackOfLatticeCell(glm::ivec2 latticeCell, int turns) const;

    // The first and last lattice column (x) and row (y) whose centres lie on the extended grid;
    // the snap keeps a dropped piece within them.
    glm::ivec2 FirstLatticeCell(int turns) const;
    glm::ivec2 LastLatticeCell(int turns) const;

    // Whole numbers that make sense for a board: a grid of at least 2 x 2, positive steps and no
    // negative margins.
    bool IsValid() const;
};

}  // namespace board
