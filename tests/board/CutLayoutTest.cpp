/*
 * Checks how a puzzle piece is cut from a picture: a window is worked out for the piece's column
 * and row, that block of the picture is read, and the block is combined with the mask in place.
 * The mask buffer is therefore both input and result, and needs a fresh copy for each piece.
 * Pictures are flat arrays of four bytes per pixel, row after row. Other tests cover buffers that
 * are too short, fitting a picture of another size to the board, and the paths of the mask images.
 */
#include "board/CutLayout.h"

#include <gtest/gtest.h>

#include <cmath>

using board::BoardTemplate;
using board::CutWindow;
using board::Quality;
using board::Rgba;

namespace {

// Rounds to the nearest byte instead of truncating, so 0.3 gives 77, not 76. The fraction has to
// lie in 0 to 1 to fit a byte.
std::uint8_t Level(float fraction) {
    return static_cast<std::uint8_t>(std::lround(fraction * 255));
}

// The colour factor is the mask level plus a half, from 0.5 for black to 1.5 for white, and the
// alpha is the mask's own. 250 x 1.5 = 375 is cut to 255. A difference of one level is allowed
// because 128 / 255 is slightly more than a half and the expected values are rounded.
TEST(CutLayout, AMaskPixelShadesThePictureAndItsAlphaCutsTheOutline) {
    struct Case {
        Rgba mask, picture, expected;
    };
    const Rgba picture{Level(0.2f), Level(0.4f), Level(0.6f), 255};
    const Case cases[] = {
        {{128, 128, 128, 255}, picture, picture},  // mid grey: unchanged
        {{255, 255, 255, 255},
         picture,
         {Level(0.3f), Level(0.6f), Level(0.9f), 255}},  // white: half as bright again
        {{0, 0, 0, 255}, picture, {Level(0.1f), Level(0.2f), Level(0.3f), 255}},  // black: half
        {{128, 128, 128, 0}, picture, {picture[0], picture[1], picture[2], 0}},   // outside the outline
        {{255, 255, 255, 128}, {250, 250, 250, 255}, {255, 255, 255, 128}},       // clipped at 1
    };
    for (const Case& c : cases) {
        const Rgba out = board::CombinePixel(c.mask, c.picture);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(out[static_cast<std::size_t>(i)], c.expected[static_cast<std::size_t>(i)], 1) << i;
    }
}

// A picture whose every pixel tells where it is, so a cut piece shows which pixel it took.
struct CodedPicture {
    int width, height;
    std::vector<std::uint8_t> pixels;
    // Widening w before multiplying keeps the byte count out of int arithmetic.
    explicit CodedPicture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = static_cast<std::uint8_t>(x % 256);
                p[1] = static_cast<std::uint8_t>(y % 256);
                // Red and green repeat every 256 pixels, so blue holds which block of 256 the
                // pixel is in: x in the low four bits, y in the high four. Pixel (300, 520)
                // becomes 44, 8, 1 + 16 x 2 = 33. The code stays unique only while both sides are
                // at most 4096.
                p[2] = static_cast<std::uint8_t>(x / 256 + 16 * (y / 256));
                p[3] = 255;
            }
    }
    Rgba At(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Every piece of every board takes the picture under its own cell: cell pixel (u, v) of the piece
// in column c, row r shows picture pixel (c hD + u, r vD + v), the top row two rows lower (the
// kept shift of its windows).
TEST(CutLayout, EveryPieceTakesThePixelsOfItsOwnCell) {
    for (const BoardTemplate& t : board::kBoardTemplates) {
        const CodedPicture picture(t.pictureWidth, t.pictureHeight);
        const int T = t.tileWidth;
        const std::vector<std::uint8_t> grey(static_cast<std::size_t>(T) * T * 4, 128);
        const int lastColumn = t.columns - 1, lastRow = t.rows - 1;
        // The outer rows and columns, the second ones and the middle stand for the whole board,
        // since the cut is treated differently at the edges.
        for (int r : {0, 1, t.rows / 2, lastRow}) {
            for (int c : {0, 1, t.columns / 2, lastColumn}) {
                SCOPED_TRACE(testing::Message() << t.pieceCount << board::QualityFolder(t.quality)
                                                << " piece " << c << "," << r);
                const CutWindow w = board::CutWindowFor(t, c, r);
                std::vector<std::uint8_t> mask = grey;
                // Alpha must be 255 to match the coded picture; the colours stay at 128, which
                // raises a byte by less than half a level, so the pixels can be compared exactly.
                for (std::size_t i = 3; i < mask.size(); i += 4) mask[i] = 255;
                const auto block =
                    board::ReadPictureWindow(picture.pixels, picture.width, picture.height, w.x0, w.y0, T);
                board::CombineMaskAndPicture(mask, block, T, w);
                const int shift = r == lastRow ? board::kTopRowEdgeShift : 0;
                for (int v = 0; v < t.pieceVerticalDistance; v += 7) {
                    for (int u = 0; u < t.pieceHorizontalDistance; u += 5) {
                        // The cell starts inside the tile, after the margins, so both are added
                        // before the pixel index is turned into a byte index.
                        const std::size_t m =
                            (static_cast<std::size_t>(t.marginY + v) * T + t.marginX + u) * 4;
                        const Rgba got{mask[m], mask[m + 1], mask[m + 2], mask[m + 3]};
                        const Rgba want = picture.At(c * t.pieceHorizontalDistance + u,
                                                     r * t.pieceVerticalDistance + v - shift);
                        // A mismatch ends the whole test, not just this piece, so a wrong window
                        // does not report thousands of pixels.
                        ASSERT_EQ(got, want) << "cell pixel " << u << "," << v;
                    }
                }
            }
        }
    }
}

TEST(CutLayout, TheBottomLeftPieceReadsFromTheCornerAndStartsTheMaskInItsMargins) {
    const BoardTemplate t = *board::FindBoardTemplate(42, Quality::HD);
    const CutWindow w = board::CutWindowFor(t, 0, 0);
    EXPECT_EQ(w.x0, 0);
    EXPECT_EQ(w.y0, 0);
    EXPECT_EQ(w.m0, t.marginX + t.marginY * t.tileWidth);
    EXPECT_EQ(w.q0, 0);
    const CutWindow top = board::CutWindowFor(t, 3, t.rows - 1);
    const CutWindow inner = board::CutWindowFor(t, 3, t.rows - 2);
    // A regular row would start one pieceVerticalDistance after the row before it; the last row
    // starts earlier by marginY plus the edge shift.
    EXPECT_EQ(top.y0, inner.y0 + t.pieceVerticalDistance - t.marginY - board::kTopRowEdgeShift);
    EXPECT_EQ(top.q0, t.marginY * t.tileWidth);
}

TEST(CutLayout, ShortArraysAreNeverReadOrWrittenPast) {
    // A 2 x 2 placeholder for a missing mask and a short picture block: nothing but the pixels
    // there are touched.
    std::vector<std::uint8_t> mask(2 * 2 * 4, 128);
    const std::vector<std::uint8_t> picture(3 * 4, 200);
    // The tile size of 440 claims far more pixels than either array holds, so the loop has to be
    // bounded by the arrays' own sizes. The mask has four pixels and the picture three, which
    // makes byte 12 the first one without a source.
    board::CombineMaskAndPicture(mask, picture, 440, CutWindow{0, 0, 0, 0});
    EXPECT_EQ(mask[0], 200);
    EXPECT_EQ(mask[12], 128) << "past the picture's end the mask keeps its colour";
    // The window spans -5 to -2 on both axes and misses the picture entirely, yet the block still
    // has its full 4 x 4 x 4 = 64 bytes, filled with zeros.
    const auto outside = board::ReadPictureWindow(picture, 1, 3, -5, -5, 4);
    EXPECT_EQ(outside.size(), 64u);
    EXPECT_EQ(outside[0], 0);
}

TEST(CutLayout, APictureOfAnotherSizeIsScaledToCoverTheBoard) {
    struct Case {
        int width, height;
        float scale;
        int x, y, w, h;
        bool scaled;
    };
    // The scale is the larger of the two side ratios, so no part of the board stays bare. For 640
    // x 480 that is 1536 / 480 = 3.2 rather than 2.81; the source width is 1800 / 3.2 = 562.5,
    // rounded to 563, and the left crop (640 - 563) / 2 = 38.5 drops to 38. The flag is also set
    // for a picture that is only cropped, at scale 1.
    const Case cases[] = {
        {1800, 1536, 1.0f, 0, 0, 1800, 1536, false},
        {4000, 3000, 0.512f, 242, 0, 3516, 3000, true},  // wider: the sides are cropped
        {1800, 3000, 1.0f, 0, 732, 1800, 1536, true},    // taller: top and bottom
        {900, 768, 2.0f, 0, 0, 900, 768, true},          // smaller: scaled up
        {640, 480, 3.2f, 38, 0, 563, 480, true},
    };
    for (const Case& c : cases) {
        const auto cover = board::CoverBoard(c.width, c.height, 1800, 1536);
        // Has to stop the test here, because the lines below dereference the result.
        ASSERT_TRUE(cover) << c.width;
        EXPECT_NEAR(cover->scale, c.scale, 1e-4) << c.width;
        EXPECT_EQ(cover->sourceX, c.x) << c.width;
        EXPECT_EQ(cover->sourceY, c.y) << c.width;
        EXPECT_EQ(cover->sourceWidth, c.w) << c.width;
        EXPECT_EQ(cover->sourceHeight, c.h) << c.width;
        EXPECT_EQ(cover->needsScaling, c.scaled) << c.width;
        // The source keeps the board's proportions within a pixel.
        EXPECT_NEAR(cover->sourceWidth * cover->scale, 1800, cover->scale);
        EXPECT_NEAR(cover->sourceHeight * cover->scale, 1536, cover->scale);
    }
    // A side of zero or less gives an empty result, so callers must check before using it.
    EXPECT_FALSE(board::CoverBoard(0, 10, 1800, 1536));
    EXPECT_FALSE(board::CoverBoard(10, -1, 1800, 1536));
}

// Indices start at 0, so 549 is the last piece of a 550 piece board.
TEST(CutLayout, MasksLiveByQualityCountAndIndex) {
    EXPECT_EQ(board::MaskPath(Quality::HD, 42, 0), "HD/42/0.png");
    EXPECT_EQ(board::MaskPath(Quality::SD, 550, 549), "SD/550/549.png");
}

}  // namespace
