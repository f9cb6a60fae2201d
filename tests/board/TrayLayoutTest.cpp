/*
 * Checks the arithmetic that places tray cells, closes the gaps left by hidden ones and shuffles
 * their order, using plain numbers and flags with no scene.
 */
#include "board/TrayLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

TEST(TrayLayout, FortyTwoCellsStackDownFromTheTop) {
    // Slots lie 180 apart, with 100 from either end of the content to the nearest slot: 100 + 41 *
    // 180 + 100 = 7580.
    EXPECT_EQ(board::TrayContentHeight(42), 7580);
    EXPECT_EQ(board::TraySlotY(0), -100);
    EXPECT_EQ(board::TraySlotY(41), -7480);
    const auto layout = board::RepositionCells(std::vector<bool>(42, true), 0);
    ASSERT_EQ(layout.cells.size(), 42u);
    EXPECT_EQ(layout.cells[41].y, -7480);
    EXPECT_EQ(layout.contentHeight, 7580);
}

TEST(TrayLayout, OnlyTheCellsNearTheViewGlide) {
    const auto layout = board::RepositionCells(std::vector<bool>(42, true), 900);
    // 900 / 180 = 5, so slot 5 is the first in view; slots 5 to 13 glide and the rest do not.
    EXPECT_EQ(board::FirstTraySlotInView(900), 5);
    for (const auto& cell : layout.cells)
        EXPECT_EQ(cell.glide, cell.cell >= 5 && cell.cell <= 13) << cell.cell;
}

TEST(TrayLayout, HiddenCellsLeaveNoGapsAndTheContentShrinks) {
    std::vector<bool> shown(42, true);
    shown[3] = shown[10] = shown[11] = false;  // three pieces dragged out
    const auto layout = board::RepositionCells(shown, 0);
    ASSERT_EQ(layout.cells.size(), 39u);
    for (std::size_t s = 0; s < layout.cells.size(); ++s)
        EXPECT_EQ(layout.cells[s].y, board::TraySlotY(static_cast<int>(s)));
    // Cell 3 is hidden, so cell 4 moves up into slot 3.
    EXPECT_EQ(layout.cells[3].cell, 4);
    EXPECT_EQ(layout.contentHeight, 7580 - 540);
    // With none shown the content keeps its height for all cells.
    EXPECT_EQ(board::RepositionCells(std::vector<bool>(5, false), 0).contentHeight,
              board::TrayContentHeight(5));
}

TEST(TrayLayout, TheShuffleIsAPermutationThatRepeatsWithTheSeed) {
    std::vector<int> order(550);
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> a = order, b = order, c = order;
    engine::Random r1(9), r2(9), r3(10);
    board::ShuffleTray(a, r1);
    board::ShuffleTray(b, r2);
    board::ShuffleTray(c, r3);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, order);
    // Sorting brings back 0 to 549, which proves that no cell was lost or doubled.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, order);
    std::vector<int> one{7};
    board::ShuffleTray(one, r1);
    EXPECT_EQ(one, std::vector<int>{7});
}

}  // namespace
