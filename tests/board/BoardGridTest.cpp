/*
 * Pins down the grid arithmetic by which a piece id, a cell, a stack index and a position in board
 * units turn into one another. Small cases work on a hand-built 7 x 6 grid where the expected
 * numbers can be checked by hand, while the lattice test walks the real board templates on two
 * screens in all four quarter turns. Piece ids count picture cells only, but stack indices count
 * the margin cells too, so the two differ as soon as there is a margin. A cell or position off the
 * extended grid gives -1. No state is shared between the tests.
 */
#include "board/BoardGrid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardTestSupport.h"

using board::BoardGrid;
using board::Quality;
using namespace board::testing;

namespace {

// The classic board on a 4:3 tablet: 7 x 6 pieces of 256 units, one margin cell all round.
BoardGrid Classic(int margin = 1) {
    // The one margin goes to both axes: 0 gives 7 x 6 cells, 1 gives 9 x 8 and 2 gives 11 x 10.
    return BoardGrid{7, 6, 256, 256, margin, margin};
}

TEST(BoardGrid, TheClassicBoardOnATabletHasOneMarginCellAllRound) {
    const BoardGrid grid = GridFor(42, Quality::HD);
    EXPECT_EQ(grid.extraHorizontalTileSpace, 1);
    EXPECT_EQ(grid.extraVerticalTileSpace, 1);
    EXPECT_EQ(grid.NewColumns(), 9);
    EXPECT_EQ(grid.NewRows(), 8);
    // 9 x 8 = 72 cells take indices 0 to 71, and the tray's stack follows them as the last one.
    EXPECT_EQ(grid.StackCount(), 73);
    EXPECT_EQ(grid.TrayStackIndex(), 72);
}

TEST(BoardGrid, StackIndicesCountFromTheBottomLeftMarginCell) {
    const BoardGrid grid = Classic();
    EXPECT_EQ(grid.StackIndex({-1, -1}), 0);
    // One margin row of 9 cells and one margin cell come first: 1 * 9 + 1 = 10.
    EXPECT_EQ(grid.StackIndex({0, 0}), 10);
    EXPECT_EQ(grid.TrueStackIndex(0), 10);
    EXPECT_EQ(grid.TrueStackIndex(6), 16);
    EXPECT_EQ(grid.TrueStackIndex(7), 19);  // first piece of the second row
    EXPECT_EQ(grid.TrueStackIndex(41), 16 + 5 * 9);
    EXPECT_EQ(grid.StackIndex({7, 6}), 71);
    // Column 8 is past the right margin; without a check on each axis it would wrap into the next
    // row's first cell.
    EXPECT_EQ(grid.StackIndex({8, 0}), -1);
    EXPECT_EQ(grid.StackIndex({0, -2}), -1);
    for (int s = 0; s < grid.CellCount(); ++s) EXPECT_EQ(grid.StackIndex(grid.CellOfStack(s)), s);
}

TEST(BoardGrid, CellUnderAPositionTruncatesAndWithMarginsGoesOneFurtherBelowZero) {
    struct Case {
        int margin;
        glm::vec2 position;
        glm::ivec2 cell;  // (99, 99): none
    };
    constexpr glm::ivec2 kNone{99, 99};
    // With a margin, x = -1 truncates to 0 and goes one further to -1, while -256 truncates to -1
    // and ends at -2. So exactly -256 is already outside a margin of 1, where rounding down would
    // give -1. Huge values and NAN must give no cell either.
    const Case cases[] = {
        {1, {128, 128}, {0, 0}},   {1, {-1, 5}, {-1, 0}},     {0, {-1, 5}, {0, 0}},
        {1, {-256, 5}, kNone},     {2, {-256, 5}, {-2, 0}},   {2, {-257, 5}, {-2, 0}},
        {1, {1791, 1535}, {6, 5}}, {1, {1792, 1536}, {7, 6}}, {1, {2047, 1791}, {7, 6}},
        {1, {2048, 100}, kNone},   {0, {1792, 100}, kNone},   {1, {100, -256.5f}, kNone},
        {1, {1e30f, 0}, kNone},    {1, {-1e30f, 0}, kNone},   {1, {NAN, 0}, kNone},
    };
    for (const Case& c : cases) {
        const BoardGrid grid = Classic(c.margin);
        const int expected = c.cell == kNone ? -1 : grid.StackIndex(c.cell);
        EXPECT_EQ(grid.GetCurrentPositionOfTile(c.position), expected)
            << c.margin << " (" << c.position.x << ", " << c.position.y << ")";
    }
}

TEST(BoardGrid, QuarterTurnsAreClockwise) {
    EXPECT_EQ(board::TurnClockwise({1, 0}, 1), glm::ivec2(0, -1));
    EXPECT_EQ(board::TurnClockwise({0, 1}, 1), glm::ivec2(1, 0));
    EXPECT_EQ(board::TurnClockwise({2, 3}, 2), glm::ivec2(-2, -3));
    EXPECT_EQ(board::TurnClockwise({2, 3}, 4), glm::ivec2(2, 3));
    // Negative turns wrap round: one turn back equals three forward.
    EXPECT_EQ(board::TurnClockwise({2, 3}, -1), board::TurnClockwise({2, 3}, 3));
}

// Every lattice of every real board: centres are whole steps apart, each centre lies in its own
// lattice square, and the lattice cells the snap may use are exactly those whose centres lie on
// the extended grid, so a resting piece always has a stack.
TEST(BoardGrid, LatticesOfEveryBoardKeepTheirCentresOnTheExtendedGrid) {
    for (const board::BoardTemplate& t : board::kBoardTemplates) {
        for (Screen screen : {kTablet, kWidePhone}) {
            const BoardGrid grid = GridFor(t, screen);
            for (int turns = 0; turns < 4; ++turns) {
                SCOPED_TRACE(testing::Message() << t.pieceCount << board::QualityFolder(t.quality)
                                                << " turns " << turns << " screen " << screen.width);
                const glm::ivec2 step = grid.Steps(turns);
                EXPECT_EQ(step, turns % 2 ? glm::ivec2(t.pieceVerticalDistance, t.pieceHorizontalDistance)
                                          : glm::ivec2(t.pieceHorizontalDistance, t.pieceVerticalDistance));
                const glm::ivec2 first = grid.FirstLatticeCell(turns);
                const glm::ivec2 last = grid.LastLatticeCell(turns);
                // The loops run one ring past the first and last cells, so the check on inside
                // also proves that the cells just outside have no stack.
                for (int u = first.x - 1; u <= last.x + 1; ++u) {
                    for (int v = first.y - 1; v <= last.y + 1; ++v) {
                        const glm::ivec2 centre = grid.LatticeCentre({u, v}, turns);
                        ASSERT_EQ(grid.LatticeCellAt(glm::vec2(centre), turns), glm::ivec2(u, v));
                        ASSERT_EQ(grid.LatticeCentre({u + 1, v}, turns) - centre, glm::ivec2(step.x, 0));
                        const bool inside = u >= first.x && u <= last.x && v >= first.y && v <= last.y;
                        ASSERT_EQ(grid.GetCurrentPositionOfTile(glm::vec2(centre)) >= 0, inside)
                            << u << "," << v;
                    }
                }
                // At even turns the steps are the grid's own, so the lattice range equals the
                // cells with their margins. Odd turns swap the steps, and the range may differ.
                if (turns % 2 == 0) {
                    EXPECT_EQ(first,
                              glm::ivec2(-grid.extraHorizontalTileSpace, -grid.extraVerticalTileSpace));
                    EXPECT_EQ(last, glm::ivec2(grid.columns + grid.extraHorizontalTileSpace - 1,
                                               grid.rows + grid.extraVerticalTileSpace - 1));
                }
            }
        }
    }
}

TEST(BoardGrid, BorderPiecesAreTheOuterRowsAndColumns) {
    const BoardGrid grid = Classic();
    int border = 0;
    for (int id = 0; id < grid.PieceCount(); ++id) border += grid.IsBorderPiece(id) ? 1 : 0;
    // Two full rows of 7, then the 4 remaining rows' two ends, so that corners count once: 22.
    EXPECT_EQ(border, 2 * 7 + 2 * 4);
    // Piece 8 is column 1 of row 1, inside; piece 13 is column 6 of that row, the right edge.
    EXPECT_FALSE(grid.IsBorderPiece(8));
    EXPECT_TRUE(grid.IsBorderPiece(13));
}

}  // namespace
