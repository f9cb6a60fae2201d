// The join rule on every board and every turn: matching pieces join exactly when they lie edge to
// edge, and what joins lies without a gap or an overlap.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include <glm/common.hpp>

#include "board/BoardState.h"
#include "board/BoardTestSupport.h"

using board::BoardGrid;
using board::BoardState;
using board::Quality;
using namespace board::testing;

namespace {

constexpr std::array<glm::ivec2, 4> kPictureNeighbours = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// The places on the board a test puts its anchor piece: the corners and the middle of the
// extended grid on the anchor's lattice, where a drift between lattices would show first.
std::vector<glm::ivec2> AnchorCells(const BoardGrid& grid, int turns) {
    const glm::ivec2 first = grid.FirstLatticeCell(turns) + 1;
    const glm::ivec2 last = grid.LastLatticeCell(turns) - 1;
    return {first, last, {first.x, last.y}, {last.x, first.y}, (first + last) / 2};
}

// Drops `piece` so that it ends at `cell`, letting it go a little off the cell's centre as a
// finger would, and gives the merges.
std::vector<board::Merge> DropInto(BoardState& state, int piece, glm::ivec2 cell, int turns) {
    const BoardGrid& grid = state.Grid();
    const glm::vec2 centre(grid.LatticeCentre(cell, turns));
    const glm::vec2 jitter = glm::vec2(grid.Steps(turns)) * glm::vec2(0.3f, -0.2f);
    if (state.Piece(piece).rotation != turns) return {};
    return DropAt(state, piece, centre + jitter);
}

TEST(Join, EveryCountAndTurnJoinsNeighboursLyingEdgeToEdge) {
    for (const board::BoardTemplate& t : board::kBoardTemplates) {
        const BoardGrid grid = GridFor(t);
        for (int turns = 0; turns < 4; ++turns) {
            SCOPED_TRACE(testing::Message()
                         << t.pieceCount << board::QualityFolder(t.quality) << " turns " << turns);
            for (glm::ivec2 anchorCell : AnchorCells(grid, turns)) {
                // An inner piece, so it has all four picture neighbours.
                const int anchor = grid.PieceAt({grid.columns / 2, grid.rows / 2});
                for (glm::ivec2 neighbour : kPictureNeighbours) {
                    BoardState state(grid, Turns(grid, turns));
                    ASSERT_TRUE(SettleAt(state, anchor, anchorCell, turns));
                    const int piece = grid.PieceAt(grid.TrueCell(anchor) + neighbour);
                    const glm::ivec2 beside = CellBeside(state, anchor, piece);
                    const auto merges = DropInto(state, piece, beside, turns);
                    ASSERT_EQ(merges.size(), 1u) << "neighbour " << neighbour.x << "," << neighbour.y;
                    EXPECT_EQ(state.Piece(piece).group, std::min(anchor, piece));
                    // Edge to edge: the centres are one whole step apart along one axis only,
                    // where the turned picture puts them.
                    const glm::ivec2 gap = state.Position(piece) - state.Position(anchor);
                    // A piece turned an odd number of times is vD wide and hD high.
                    const glm::ivec2 size =
                        turns % 2 == 0 ? glm::ivec2(t.pieceHorizontalDistance, t.pieceVerticalDistance)
                                       : glm::ivec2(t.pieceVerticalDistance, t.pieceHorizontalDistance);
                    const glm::ivec2 expected = board::TurnClockwise(neighbour, turns) * size;
                    EXPECT_EQ(gap, expected);
                    std::string why;
                    EXPECT_TRUE(state.Validate(&why)) << why;
                }
            }
        }
    }
}

TEST(Join, NothingJoinsAcrossAGapAnOverlapAnotherTurnOrTheWrongPiece) {
    for (const board::BoardTemplate& t : board::kBoardTemplates) {
        const BoardGrid grid = GridFor(t);
        for (int turns = 0; turns < 4; ++turns) {
            SCOPED_TRACE(testing::Message()
                         << t.pieceCount << board::QualityFolder(t.quality) << " turns " << turns);
            const int anchor = grid.PieceAt({grid.columns / 2, grid.rows / 2});
            const glm::ivec2 anchorCell = (grid.FirstLatticeCell(turns) + grid.LastLatticeCell(turns)) / 2;
            const int right = anchor + 1;
            struct Case {
                const char* what;
                int piece;
                glm::ivec2 offset;  // from the cell where `right` joins, in lattice cells
                int pieceTurns;
            };
            const Case cases[] = {
                {"one cell of gap", right, board::TurnClockwise({1, 0}, turns), turns},
                {"on top of the anchor", right, -board::TurnClockwise({1, 0}, turns), turns},
                {"shifted sideways", right, board::TurnClockwise({0, 1}, turns), turns},
                {"turned once more", right, {0, 0}, (turns + 1) % 4},
                {"a piece that belongs elsewhere", anchor + 2, {0, 0}, turns},
            };
            for (const Case& c : cases) {
                std::vector<int> rotations = Turns(grid, turns);
                rotations[static_cast<std::size_t>(c.piece)] = c.pieceTurns;
                BoardState state(grid, rotations);
                ASSERT_TRUE(SettleAt(state, anchor, anchorCell, turns));
                const glm::ivec2 beside = CellBeside(state, anchor, right) + c.offset;
                ASSERT_TRUE(SettleAt(state, c.piece, beside, c.pieceTurns));
                EXPECT_TRUE(state.AddTileToGroup(c.piece).empty()) << c.what;
            }
        }
    }
}

// The picture's rows end: piece 7 is the first of the second row, not the right neighbour of 6.
TEST(Join, TheEndOfARowIsNoNeighbourOfTheNextRowsStart) {
    const BoardGrid grid = GridFor(42, Quality::HD);
    BoardState state(grid, Turns(grid, 0));
    ASSERT_TRUE(SettleAt(state, 6, {6, 0}, 0));
    ASSERT_TRUE(SettleAt(state, 7, {7, 0}, 0));
    EXPECT_TRUE(state.AddTileToGroup(7).empty());
}

// A piece turned once has its picture's upper neighbour to its right.
TEST(Join, ATurnedPieceJoinsThePieceAboveItInThePictureToItsRight) {
    const BoardGrid grid = GridFor(42, Quality::HD);
    BoardState state(grid, Turns(grid, 1));
    ASSERT_TRUE(SettleAt(state, 8, {3, 3}, 1));
    ASSERT_TRUE(SettleAt(state, 15, {3, 4}, 1));  // above it: no
    EXPECT_TRUE(state.AddTileToGroup(15).empty());
    ASSERT_TRUE(SettleAt(state, 15, {4, 3}, 1));  // to its right: yes
    const auto merges = state.AddTileToGroup(15);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].target, 8);
    EXPECT_EQ(merges[0].moving, 15);
    EXPECT_EQ(merges[0].targetSize, 2);
}

TEST(Join, OneDropJoinsEveryGroupItTouchesIntoTheLowestId) {
    const BoardGrid grid = GridFor(42, Quality::HD);
    BoardState state(grid, Turns(grid, 0));
    // Group 3 at its true cell, group 10 at its true cell, and a two-piece group {4, 11}.
    ASSERT_TRUE(SettleAt(state, 3, {3, 0}, 0));
    ASSERT_TRUE(SettleAt(state, 10, {3, 1}, 0));
    ASSERT_TRUE(SettleAt(state, 4, {5, 4}, 0));
    ASSERT_TRUE(SettleAt(state, 11, {5, 5}, 0));
    ASSERT_EQ(state.AddTileToGroup(11).size(), 1u);
    ASSERT_EQ(state.Members(4), (std::vector<int>{4, 11}));
    // Dropped beside both: 4 touches 3, 11 touches 10.
    const auto merges = DropAt(state, 4, glm::vec2(grid.LatticeCentre({4, 0}, 0)));
    ASSERT_EQ(merges.size(), 2u);
    EXPECT_EQ(merges[0].target, 3);
    EXPECT_EQ(merges[0].moving, 4);
    EXPECT_EQ(merges[1].target, 3);
    EXPECT_EQ(merges[1].moving, 10);
    EXPECT_EQ(merges[1].targetSize, 4);
    for (int id : {3, 4, 10, 11}) EXPECT_EQ(state.Piece(id).group, 3);
    EXPECT_TRUE(state.Members(10).empty());
    EXPECT_TRUE(state.Members(4).empty());
    std::string why;
    EXPECT_TRUE(state.Validate(&why)) << why;
}

// A group that has just been joined holds every piece once, each in its own lattice cell.
TEST(Join, AnAssembledPictureHasNoOverlapAtAnyTurn) {
    for (int count : {288, 550}) {
        const BoardGrid grid = GridFor(count, Quality::HD);
        for (int turns = 0; turns < 4; ++turns) {
            BoardState state(grid, Turns(grid, turns));
            // Piece 0 goes where the turned picture, laid out from it, fits on the board.
            glm::ivec2 lowest{0, 0};
            for (int id = 0; id < grid.PieceCount(); ++id)
                lowest = glm::min(lowest, grid.LatticeOffset(0, id, turns));
            ASSERT_TRUE(SettleAt(state, 0, grid.FirstLatticeCell(turns) - lowest, turns));
            for (int id = 1; id < grid.PieceCount(); ++id) {
                const int left = grid.TrueCell(id).x > 0 ? id - 1 : id - grid.columns;
                DropInto(state, id, CellBeside(state, left, id), turns);
            }
            EXPECT_TRUE(state.IsCompleted()) << count << " turns " << turns;
            std::set<std::pair<int, int>> cells;
            for (int id = 0; id < grid.PieceCount(); ++id)
                cells.insert({state.Piece(id).cell.x, state.Piece(id).cell.y});
            EXPECT_EQ(static_cast<int>(cells.size()), grid.PieceCount());
        }
    }
}

}  // namespace
