/*
 * Plays pulls, lifts, drops, joins, the frame lock, restores and restarts on the state of a
 * 42-piece board alone, without a scene or a picture. A drop goes in a fixed order: SettleAt takes
 * the piece up and puts it in a cell, AddTileToGroup joins it to what lies beside it, and
 * CheckLockToBorders then judges the joined group. Several tests call Validate after such changes,
 * which gives a reason when the state does not hold together. The fixture is built anew for each
 * test, so none sees another's moves.
 */
#include "board/BoardState.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardTestSupport.h"

using board::BoardGrid;
using board::BoardState;
using board::Quality;
using namespace board::testing;

namespace {

class ClassicBoard : public ::testing::Test {
  protected:
    // Must stay declared before the state: members are made in this order, and the state is built
    // from the grid.
    BoardGrid grid = GridFor(42, Quality::HD);
    BoardState state{grid, Turns(grid, 0)};

    // Puts the pieces in their true cells as one group each and joins them in order.
    void AssembleInPlace(std::initializer_list<int> pieces) {
        // List the pieces so that each one touches an earlier one, because a join pass works only
        // from the dropped group. A failed ASSERT here leaves the helper, not the calling test.
        for (int id : pieces) {
            ASSERT_TRUE(SettleAt(state, id, grid.TrueCell(id), 0));
            state.AddTileToGroup(id);
        }
    }
    void ExpectValid() {
        std::string why;
        EXPECT_TRUE(state.Validate(&why)) << why;
    }
};

TEST_F(ClassicBoard, StartsWithEveryPieceInTheTrayInItsOwnGroup) {
    ExpectValid();
    const int tray = grid.TrayStackIndex();
    EXPECT_EQ(state.Stack(tray).Count(), 42);
    for (int id = 0; id < 42; ++id) {
        EXPECT_EQ(state.Stack(tray)[id], id);
        EXPECT_TRUE(state.InTray(id));
        EXPECT_EQ(state.Members(id), std::vector<int>{id});
    }
    EXPECT_FALSE(state.BordersLocked());
    EXPECT_EQ(state.MergesShown(), 0);
}

TEST_F(ClassicBoard, ALiftKeepsTheRestingCellsUntilTheGroupSettlesElsewhere) {
    AssembleInPlace({8, 9});
    ASSERT_EQ(state.Members(8), (std::vector<int>{8, 9}));
    // Read before the lift: from then on the piece's own stack reads as the tray's, and only
    // RestingStack still names the place it came from.
    const int stackOf9 = state.Piece(9).stack;
    ASSERT_TRUE(state.Lift(9));
    EXPECT_FALSE(state.Lift(8)) << "a held group takes no second finger";
    EXPECT_FALSE(state.CanLift(8));
    for (int id : {8, 9}) {
        EXPECT_TRUE(state.Piece(id).held);
        // A held board piece and a tray piece share this stack index, so the index alone can't
        // tell them apart; OnBoard can.
        EXPECT_EQ(state.Piece(id).stack, grid.TrayStackIndex());
        EXPECT_TRUE(state.OnBoard(id));
    }
    EXPECT_EQ(state.RestingStack(9), stackOf9);
    EXPECT_EQ(state.Stack(stackOf9).Count(), 0);
    ExpectValid();
    // The touched piece lands in (0, 4); its partner comes with it.
    ASSERT_TRUE(state.UpdateTilesInTilesPositionsArray(9, {0, 4}, 0));
    // Piece 8 lies one column left of piece 9 in the picture, so 9 in column 0 puts 8 in column
    // -1. That cell is legal: this grid has one spare column outside the picture's own.
    EXPECT_EQ(state.Piece(8).cell, glm::ivec2(-1, 4));
    EXPECT_FALSE(state.Piece(8).held);
    EXPECT_FALSE(state.UpdateTilesInTilesPositionsArray(9, {2, 2}, 0)) << "not held any more";
    ExpectValid();
}

TEST_F(ClassicBoard, OnlyALonePieceGoesBackIntoTheTray) {
    AssembleInPlace({8, 9});
    EXPECT_FALSE(state.ReturnToTray(9));
    ASSERT_TRUE(SettleAt(state, 20, {4, 4}, 0));
    ASSERT_TRUE(state.Lift(20));
    EXPECT_TRUE(state.ReturnToTray(20));
    EXPECT_TRUE(state.InTray(20));
    EXPECT_FALSE(state.Piece(20).held);
    EXPECT_EQ(state.Piece(20).stack, grid.TrayStackIndex());
    // A pull that comes to nothing.
    ASSERT_TRUE(state.PullFromTray(30));
    EXPECT_FALSE(state.PullFromTray(30));
    EXPECT_TRUE(state.InTray(30));
    EXPECT_TRUE(state.ReturnToTray(30));
    EXPECT_FALSE(state.Piece(30).held);
    ExpectValid();
}

// The lock needs three corners in one group. The check answers true on the call that locks and
// false on later ones, so a caller can tell the moment of locking.
TEST_F(ClassicBoard, AGroupHoldingThreeCornersInPlaceLocksTheFrameOnce) {
    struct Case {
        std::vector<int> pieces;
        bool locks;
    };
    // Row 0 and row 5 joined through column 0: corners 0, 6, 35 and 41.
    std::vector<int> frame;
    // The order keeps the chain unbroken: along row 0, up column 0 to piece 35, then along row 5,
    // 18 pieces in all.
    for (int c = 0; c < 7; ++c) frame.push_back(c);
    for (int r = 1; r < 6; ++r) frame.push_back(r * 7);
    for (int c = 1; c < 7; ++c) frame.push_back(35 + c);
    const Case cases[] = {
        {frame, true},                        // all four corners
        {{0, 1, 2, 3, 4, 5, 6}, false},       // only the two bottom corners
        {{0, 7, 14, 21, 28, 35, 36}, false},  // two
    };
    for (const Case& c : cases) {
        BoardState board(grid, Turns(grid, 0));
        for (int id : c.pieces) {
            ASSERT_TRUE(SettleAt(board, id, grid.TrueCell(id), 0));
            board.AddTileToGroup(id);
        }
        // Asked once, after the whole shape is joined, on a board of its own, so an earlier case
        // can't leave a lock behind.
        EXPECT_EQ(board.CheckLockToBorders(c.pieces.back()), c.locks);
        EXPECT_EQ(board.BordersLocked(), c.locks);
    }

    BoardState board(grid, Turns(grid, 0));
    // Here the check follows each drop, as in play. The third corner, 35, is the twelfth piece, so
    // 36 to 41 join a frame that is already locked and become fixed with it.
    for (int id : frame) {
        ASSERT_TRUE(SettleAt(board, id, grid.TrueCell(id), 0));
        board.AddTileToGroup(id);
        board.CheckLockToBorders(id);
    }
    ASSERT_TRUE(board.BordersLocked());
    EXPECT_EQ(board.LockGroupName(), 0);
    EXPECT_FALSE(board.CanLift(41));
    EXPECT_FALSE(board.Lift(41));
    // A second frame-worthy drop changes nothing.
    EXPECT_FALSE(board.CheckLockToBorders(0));
    EXPECT_EQ(board.LockGroupName(), 0);
}

// A joined group goes by its lowest id, so a lower piece joining the frame renames it. If the lock
// kept the old name, the frame could be lifted again.
TEST_F(ClassicBoard, TheLockFollowsTheFrameIntoAGroupOfLowerId) {
    // The frame without piece 0: corners 6, 35, 41 in place, locked as group 1.
    std::vector<int> frame = {1, 2, 3, 4, 5, 6, 13, 20, 27, 34, 41, 40, 39, 38, 37, 36, 35};
    for (int id : frame) {
        ASSERT_TRUE(SettleAt(state, id, grid.TrueCell(id), 0));
        state.AddTileToGroup(id);
        state.CheckLockToBorders(id);
    }
    ASSERT_EQ(state.LockGroupName(), 1);
    ASSERT_TRUE(SettleAt(state, 0, {0, 0}, 0));
    // Piece 0 touches piece 1 but not 7, which is still in the tray: one merge.
    ASSERT_EQ(state.AddTileToGroup(0).size(), 1u);
    EXPECT_EQ(state.LockGroupName(), 0);
    EXPECT_FALSE(state.CanLift(0));
    EXPECT_FALSE(state.CanLift(1));
    ExpectValid();
}

TEST_F(ClassicBoard, CompleteOnlyWhenPieceZerosGroupHoldsEveryPiece) {
    // Every piece in its true cell but without joins: a restored board can be like that.
    std::vector<board::RestingPiece> unjoined;
    // The fields are id, group, turns and cell; each piece names itself as its group. Piece 0
    // stays in the tray for the drop below, which can reach only its neighbours 1 and 7.
    for (int id = 1; id < 42; ++id) unjoined.push_back({id, id, 0, grid.TrueCell(id)});
    ASSERT_TRUE(state.Restore(unjoined));
    EXPECT_FALSE(state.IsCompleted());
    ASSERT_TRUE(SettleAt(state, 0, {0, 0}, 0));
    state.AddTileToGroup(0);
    EXPECT_FALSE(state.IsCompleted()) << "one join pass joins only the dropped group";
    BoardState whole(grid, Turns(grid, 0));
    for (int id = 0; id < 42; ++id) {
        ASSERT_TRUE(SettleAt(whole, id, grid.TrueCell(id), 0));
        whole.AddTileToGroup(id);
        EXPECT_EQ(whole.IsCompleted(), id == 41);
    }
    // Each merge leaves one group fewer, so going from 42 groups to one takes 41, even where a
    // piece touches two neighbours of the same group.
    EXPECT_EQ(whole.MergesShown(), 41);
}

TEST_F(ClassicBoard, DepthsPushTheGroupsUnderADropBelowItAndBackOnTheLift) {
    ASSERT_TRUE(SettleAt(state, 20, {2, 2}, 0));  // a lone piece
    ASSERT_TRUE(SettleAt(state, 30, {2, 2}, 0));  // another dropped onto it
    // A resting piece sorts at 0, while tray pieces sort at 42, the piece count.
    EXPECT_EQ(state.SortGroupOf(20), 0);
    EXPECT_EQ(state.SortGroupOf(5), 42) << "tray";
    // The list gives the dropped group first, then the one pushed under it: 30 stays at depth 0
    // and 20 goes to 2. Lifting 30 brings 20 back to 0.
    const auto dropped = state.RepositionSortGroups(30);
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped[0].group, 30);
    EXPECT_EQ(dropped[0].depth, 0);
    EXPECT_EQ(dropped[1].group, 20);
    EXPECT_EQ(dropped[1].depth, 2);
    const auto lifted = state.SetZAxisOnDragBegin(30);
    ASSERT_EQ(lifted.size(), 1u);
    EXPECT_EQ(lifted[0].group, 20);
    EXPECT_EQ(lifted[0].depth, 0);
    EXPECT_TRUE(state.SetZAxisOnDragBegin(5).empty()) << "nothing lies under a tray piece";
    // A group of two pushes only groups of its own size.
    AssembleInPlace({0, 1});
    ASSERT_TRUE(SettleAt(state, 20, {0, 0}, 0));
    EXPECT_EQ(state.RepositionSortGroups(20).size(), 1u);
}

TEST_F(ClassicBoard, ARestoredBoardSortsItsGroupsSmallestFirst) {
    AssembleInPlace({0, 1, 2});
    AssembleInPlace({10, 11});
    ASSERT_TRUE(SettleAt(state, 30, {5, 5}, 0));
    const std::vector<int> order = state.SortGroupsForLoadedGameState(true);
    // All 42 groups are listed, emptied ones included. Three are empty (1, 2, 11) and 36 pieces
    // are in the tray, so those fill places 3 to 38 and the board's groups take the last three.
    ASSERT_EQ(order.size(), 42u);
    // Merged-away groups (no children) first, then tray pieces, the lone board piece, 10, 0.
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    EXPECT_EQ(order[2], 11);
    EXPECT_EQ(order[3], 3);
    EXPECT_EQ(order[39], 30);
    EXPECT_EQ(order[40], 10);
    EXPECT_EQ(order[41], 0);
    // Without shadows a lone board piece ties with the tray pieces and keeps its id order.
    const std::vector<int> plain = state.SortGroupsForLoadedGameState(false);
    // Of the 36 tray pieces 25 have ids below 30 (3 to 9 and 12 to 29), and the three empty groups
    // still come first: place 28.
    EXPECT_EQ(std::find(plain.begin(), plain.end(), 30) - plain.begin(), 3 + 25);
}

TEST_F(ClassicBoard, ARestoreThatCannotBePlacedChangesNothing) {
    AssembleInPlace({8, 9});
    struct Case {
        const char* what;
        std::vector<board::RestingPiece> pieces;
    };
    // Each case breaks one rule: ids run from 0 to 41, a piece is listed once, a group is named by
    // its lowest piece, its pieces lie as in the picture (5 right beside 4), share one turn from 0
    // to 3, and stay within reach of the board.
    const Case cases[] = {
        {"id out of range", {{42, 42, 0, {1, 1}}}},
        {"listed twice", {{3, 3, 0, {1, 1}}, {3, 3, 0, {2, 1}}}},
        {"group named by a higher piece", {{4, 5, 0, {1, 1}}, {5, 5, 0, {2, 1}}}},
        {"a gap in the group", {{4, 4, 0, {1, 1}}, {5, 4, 0, {3, 1}}}},
        {"mixed turns", {{4, 4, 0, {1, 1}}, {5, 4, 1, {2, 1}}}},
        {"bad turns", {{4, 4, 5, {1, 1}}}},
        {"far off the board", {{4, 4, 0, {100000, 1}}}},
    };
    // The same state goes through all the cases, so a restore that changed something before
    // refusing would show in the pair 8 and 9.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(state.Restore(c.pieces, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(state.Members(8), (std::vector<int>{8, 9})) << c.what;
        ExpectValid();
    }
}

TEST_F(ClassicBoard, RestartPutsEveryPieceBackAndClearsTheLock) {
    AssembleInPlace({0, 1, 2, 3, 4, 5, 6, 13, 20, 27, 34, 41, 40, 39, 38, 37, 36, 35});
    // Joining doesn't lock by itself, so the check is made here; any piece of the frame's group
    // will do.
    state.CheckLockToBorders(0);
    ASSERT_TRUE(state.BordersLocked());
    state.Restart(Turns(grid, 2));
    ExpectValid();
    EXPECT_FALSE(state.BordersLocked());
    for (int id = 0; id < 42; ++id) {
        EXPECT_TRUE(state.InTray(id));
        EXPECT_EQ(state.Piece(id).rotation, 2);
        EXPECT_EQ(state.Stack(grid.TrayStackIndex())[id], id);
    }
}

}  // namespace
