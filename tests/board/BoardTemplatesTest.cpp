/*
 * Checks the table of board templates by arithmetic alone: the grid against the picture, the mask
 * against the cell, and the spare cells around the board against the two frames. CutWindow works
 * out where a piece's square is cut from the picture, and one test walks it over every cell of
 * every template. The 42-piece HD board, with 256-pixel cells and a 440-pixel mask, serves as the
 * known example.
 */
#include "board/BoardTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using board::BoardTemplate;
using board::Quality;

namespace {

// The cut's window for piece (c, r): its bottom-left corner in the picture.
struct Window {
    int x0;
    int y0;
};

// An inner window starts one margin before its cell: on the classic board column 1 gives 512 - 348
// = 164, which is 256 - 92. Column 0 would start at -92 and is moved to 0. The last column is
// moved back by a margin, from 1444 to 1352, and so ends at 1792 inside the 1800-pixel picture.
Window CutWindow(const BoardTemplate& t, int c, int r) {
    const int tile = t.tileWidth;
    const int halfX = (t.pieceHorizontalDistance + tile) / 2;
    const int halfY = (t.pieceVerticalDistance + tile) / 2;
    const int x = t.pieceHorizontalDistance * (c + 1) - halfX;
    const int y = t.pieceVerticalDistance * (r + 1) - halfY;
    Window w{x, y};
    if (c == 0) w.x0 = 0;
    // The test for c > 0 keeps a board of one column at 0, where the first and the last column are
    // the same. Rows do likewise.
    if (c == t.columns - 1 && c > 0) w.x0 = x - t.marginX;
    if (r == 0) w.y0 = 0;
    // The top row moves down by a further shift that the last column doesn't have.
    if (r == t.rows - 1 && r > 0) w.y0 = y - t.marginY - board::kTopRowEdgeShift;
    return w;
}

}  // namespace

TEST(BoardTemplates, EveryCountAndQualityHasOneTemplateWithItsGrid) {
    std::set<std::pair<int, Quality>> seen;
    for (const BoardTemplate& t : board::kBoardTemplates) {
        // The insert fails on a pair already seen, so a doubled template shows here, and the ten
        // at the end are five counts in two qualities.
        EXPECT_TRUE(seen.insert({t.pieceCount, t.quality}).second) << t.pieceCount;
        EXPECT_EQ(t.columns * t.rows, t.pieceCount);
        EXPECT_EQ(t.pictureWidth, t.quality == Quality::HD ? 1800 : 900);
        EXPECT_EQ(t.pictureHeight, t.quality == Quality::HD ? 1536 : 768);
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_FALSE(board::FindBoardTemplate(100, Quality::HD).has_value());
    // A count without a template still gets a frame, and it has the HD picture's size even when SD
    // is asked for.
    EXPECT_EQ(board::FrameFor(100, Quality::SD).width, 1800);
    EXPECT_EQ(board::FrameFor(100, Quality::SD).height, 1536);
}

TEST(BoardTemplates, GridCoversThePictureWithinOneStepAndNeverPassesIt) {
    for (const BoardTemplate& t : board::kBoardTemplates) {
        SCOPED_TRACE(testing::Message() << t.pieceCount << board::QualityFolder(t.quality));
        const int gridWidth = t.columns * t.pieceHorizontalDistance;
        const int gridHeight = t.rows * t.pieceVerticalDistance;
        EXPECT_LE(gridWidth, t.pictureWidth);
        EXPECT_LE(gridHeight, t.pictureHeight);
        // Strictly less than a step, so no further column or row would fit. The classic board
        // leaves 1800 - 7 x 256 = 8 pixels across and none upward.
        EXPECT_LT(t.pictureWidth - gridWidth, t.pieceHorizontalDistance);
        EXPECT_LT(t.pictureHeight - gridHeight, t.pieceVerticalDistance);
        // The play-area offset centres the grid on the frames, whose middle is the picture's.
        EXPECT_FLOAT_EQ(t.playAreaOffsetX + gridWidth / 2.0f, t.pictureWidth / 2.0f);
        EXPECT_FLOAT_EQ(t.playAreaOffsetY + gridHeight / 2.0f, 0.0f);
    }
}

TEST(BoardTemplates, StepsAreSquareUpTo143AndHalvedForSD) {
    for (int count : {42, 72, 143, 288, 550}) {
        const BoardTemplate hd = *board::FindBoardTemplate(count, Quality::HD);
        const BoardTemplate sd = *board::FindBoardTemplate(count, Quality::SD);
        // Compares two truths, so it also fails if the 288 or 550 board had square steps.
        EXPECT_EQ(hd.pieceHorizontalDistance == hd.pieceVerticalDistance, count <= 143) << count;
        // Whole-number division: an odd HD step loses its half pixel in SD.
        EXPECT_EQ(sd.pieceHorizontalDistance, hd.pieceHorizontalDistance / 2) << count;
        EXPECT_EQ(sd.pieceVerticalDistance, hd.pieceVerticalDistance / 2) << count;
    }
    // The classic board: 256-pixel cells, a 440-pixel piece image, 92 pixels of knob room a side.
    const BoardTemplate classic = *board::FindBoardTemplate(42, Quality::HD);
    EXPECT_EQ(classic.pieceHorizontalDistance, 256);
    EXPECT_EQ(classic.tileWidth, 440);
    EXPECT_EQ(classic.marginX, 92);
    EXPECT_EQ(classic.marginY, 92);
}

TEST(BoardTemplates, MaskHoldsTheCellAndItsMarginsAsTheCutAlignsThem) {
    for (const BoardTemplate& t : board::kBoardTemplates) {
        SCOPED_TRACE(testing::Message() << t.pieceCount << board::QualityFolder(t.quality));
        // The cut places a cell at floor((T - step) / 2) into the mask: that is the margin, and at
        // most one pixel is left over on the far side.
        EXPECT_EQ(t.marginX, (t.tileWidth - t.pieceHorizontalDistance) / 2);
        EXPECT_EQ(t.marginY, (t.tileWidth - t.pieceVerticalDistance) / 2);
        // An odd difference leaves the one pixel: 183 gives a margin of 91 and 183 - 182 = 1. The
        // classic 184 leaves none.
        EXPECT_LE(t.tileWidth - t.pieceHorizontalDistance - 2 * t.marginX, 1);
        EXPECT_LE(t.tileWidth - t.pieceVerticalDistance - 2 * t.marginY, 1);
        // A knob needs about a third of the cell on the neighbour's side.
        const int smaller = std::min(t.pieceHorizontalDistance, t.pieceVerticalDistance);
        // Multiplied by three instead of dividing the cell, so no rounding comes in: 92 x 3 = 276
        // against 256.
        EXPECT_GE(std::min(t.marginX, t.marginY) * 3, smaller) << "knob room";
        EXPECT_LE(t.marginX, t.pieceHorizontalDistance) << "an inner window would start left of 0";
    }
}

TEST(BoardTemplates, EveryCutWindowLiesInsideThePicture) {
    for (const BoardTemplate& t : board::kBoardTemplates) {
        for (int r = 0; r < t.rows; ++r) {
            for (int c = 0; c < t.columns; ++c) {
                const Window w = CutWindow(t, c, r);
                // ASSERT ends the test at the first window that sticks out, where EXPECT would
                // repeat the message for hundreds of cells.
                ASSERT_GE(w.x0, 0) << t.pieceCount << " " << c << "," << r;
                ASSERT_GE(w.y0, 0) << t.pieceCount << " " << c << "," << r;
                ASSERT_LE(w.x0 + t.tileWidth, t.pictureWidth) << t.pieceCount << " " << c << "," << r;
                ASSERT_LE(w.y0 + t.tileWidth, t.pictureHeight) << t.pieceCount << " " << c << "," << r;
            }
        }
    }
}

TEST(BoardTemplates, ExtraTileSpaceFollowsTheTwoFrames) {
    struct Case {
        int count;
        Quality quality;
        float screenWidth, screenHeight;
        int horizontal, vertical;
    };
    // The worked quotients are rounded to whole cells: 0.75 and 0.88 become 1, 4.26 becomes 4 and
    // 2.25 becomes 2.
    const Case cases[] = {
        // 0.125 x 1538 / 256 = 0.75 rows; (1.25 x 1797 - 1797) / 512 = 0.88 columns.
        {42, Quality::HD, 2048, 1536, 1, 1},
        // Wide phone: the outer frame reaches the tray strip, (2415.1 - 1801) / 144 = 4.26 columns.
        {550, Quality::SD, 1920, 1080, 4, 3},
        // 0.125 x 1538 / 96 = 2.0 rows; (2251.25 - 1801) / 200 = 2.25 columns.
        {288, Quality::HD, 2048, 1536, 2, 2},
    };
    for (const Case& c : cases) {
        const auto space = board::ExtraTileSpaceFor(*board::FindBoardTemplate(c.count, c.quality),
                                                    c.screenWidth, c.screenHeight);
        EXPECT_EQ(space.horizontal, c.horizontal) << c.count;
        EXPECT_EQ(space.vertical, c.vertical) << c.count;
    }
    // Exact halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4; std::round would
    // give 3 for the first and -1 for -0.5.
    EXPECT_EQ(board::detail::RoundHalfEven(2.5f), 2);
    EXPECT_EQ(board::detail::RoundHalfEven(3.5f), 4);
    EXPECT_EQ(board::detail::RoundHalfEven(0.49f), 0);
    EXPECT_EQ(board::detail::RoundHalfEven(-0.5f), 0);
    EXPECT_EQ(board::detail::RoundHalfEven(-1.6f), -2);
}
