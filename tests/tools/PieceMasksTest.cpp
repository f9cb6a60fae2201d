// The cut of every board: masks laid in their cells cover the picture once, and each mask is
// transparent wherever the board's cut would pair it with the wrong picture pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "board/BoardTemplates.h"
#include "masks/CutPreview.h"
#include "masks/MaskShading.h"
#include "masks/PieceShapes.h"
#include "masks/Seeds.h"

namespace {

// Two anti-aliased neighbours may each round their share of a pixel: the sum may miss by this.
constexpr int kCoverageTolerance = 3;

class PieceMasks : public testing::TestWithParam<board::BoardTemplate> {};

}  // namespace

namespace board {
// Names a board in test messages.
void PrintTo(const BoardTemplate& t, std::ostream* os) {
    *os << QualityFolder(t.quality) << t.pieceCount;
}
}  // namespace board

namespace {

std::string Name(const testing::TestParamInfo<board::BoardTemplate>& info) {
    return std::string(board::QualityFolder(info.param.quality)) + std::to_string(info.param.pieceCount);
}

}  // namespace

TEST_P(PieceMasks, LaidInTheirCellsTheyCoverThePictureOnce) {
    const board::BoardTemplate t = GetParam();
    const masks::PieceShapes shapes(t, masks::kCutSeed);
    const int tile = t.tileWidth;
    // Room for the margins all round, so coverage beyond the grid is counted too.
    const int pad = tile;
    const int width = t.columns * t.pieceHorizontalDistance + 2 * pad;
    const int height = t.rows * t.pieceVerticalDistance + 2 * pad;
    std::vector<int> sum(static_cast<size_t>(width) * height);
    for (int r = 0; r < t.rows; ++r) {
        for (int c = 0; c < t.columns; ++c) {
            const std::vector<uint8_t> coverage = shapes.Coverage(c, r);
            const masks::Point origin = shapes.MaskOrigin(c, r);
            for (int row = 0; row < tile; ++row) {
                const int by = static_cast<int>(origin.y) + (tile - 1 - row) + pad;
                for (int x = 0; x < tile; ++x)
                    sum[static_cast<size_t>(by) * width + static_cast<int>(origin.x) + x + pad] +=
                        coverage[static_cast<size_t>(row) * tile + x];
            }
        }
    }
    int worst = 0, badPixels = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= pad && x < width - pad && y >= pad && y < height - pad;
            const int miss = std::abs(sum[static_cast<size_t>(y) * width + x] - (inside ? 255 : 0));
            worst = std::max(worst, miss);
            badPixels += miss > kCoverageTolerance;
        }
    }
    EXPECT_EQ(badPixels, 0) << "worst miss " << worst << " of 255";
}

TEST_P(PieceMasks, EveryVisibleMaskPixelMeetsItsOwnPicturePixelInTheCut) {
    const board::BoardTemplate t = GetParam();
    const masks::PieceShapes shapes(t, masks::kCutSeed);
    const int tile = t.tileWidth;
    int wrong = 0, unreached = 0;
    for (int r = 0; r < t.rows; ++r) {
        for (int c = 0; c < t.columns; ++c) {
            const std::vector<uint8_t> coverage = shapes.Coverage(c, r);
            const masks::Pairing pairing = masks::PairingOf(t, c, r);
            const masks::Point origin = shapes.MaskOrigin(c, r);
            // The cut reads the top row's windows a little lower: that shift is the board's.
            const int shift = r == t.rows - 1 ? board::kTopRowEdgeShift : 0;
            for (int y = 0; y < tile; ++y) {
                for (int x = 0; x < tile; ++x) {
                    if (coverage[static_cast<size_t>(tile - 1 - y) * tile + x] == 0) continue;
                    const size_t j = static_cast<size_t>(y) * tile + x;
                    if (pairing.pairedX[j] < 0) {
                        ++unreached;
                    } else if (pairing.pairedX[j] != static_cast<int>(origin.x) + x ||
                               pairing.pairedY[j] != static_cast<int>(origin.y) + y - shift) {
                        ++wrong;
                    }
                }
            }
        }
    }
    EXPECT_EQ(unreached, 0) << "visible pixels the cut never fills keep the mask's grey";
    EXPECT_EQ(wrong, 0) << "visible pixels paired with another part of the picture";
}

INSTANTIATE_TEST_SUITE_P(AllBoards, PieceMasks, testing::ValuesIn(board::kBoardTemplates), Name);

TEST(PieceMasks, NeighboursShareTheirEdgeAndKnobsVary) {
    const board::BoardTemplate t = *board::FindBoardTemplate(42, board::Quality::HD);
    const masks::PieceShapes shapes(t, masks::kCutSeed);
    // Piece 8's right edge is piece 9's left edge, point for point: the two outlines share every
    // point of that edge and nothing else but its two corners.
    const auto left = shapes.Outline(1, 1), right = shapes.Outline(2, 1);
    std::set<std::pair<double, double>> rightPoints;
    for (const masks::Point& p : right) rightPoints.insert({p.x, p.y});
    size_t shared = 0;
    bool allOnTheEdge = true;
    for (const masks::Point& p : left) {
        if (!rightPoints.count({p.x, p.y})) continue;
        ++shared;
        allOnTheEdge = allOnTheEdge && std::abs(p.x - 2.0 * t.pieceHorizontalDistance) < t.marginX;
    }
    EXPECT_GT(shared, 200u) << "a curved edge is flattened into many points";
    EXPECT_TRUE(allOnTheEdge);
    // Knobs of one board differ, and both sides get tabs.
    int up = 0;
    std::vector<double> centres;
    for (int r = 1; r < t.rows; ++r)
        for (int c = 0; c < t.columns; ++c) {
            up += shapes.HorizontalKnob(c, r).side > 0;
            centres.push_back(shapes.HorizontalKnob(c, r).centre);
        }
    std::sort(centres.begin(), centres.end());
    EXPECT_EQ(std::adjacent_find(centres.begin(), centres.end()), centres.end());
    EXPECT_GT(up, 5);
    EXPECT_LT(up, 30);
}

TEST(PieceMasks, ShadingLeavesTheInsideAsItIsAndLightsTheTopLeft) {
    // A square piece: coverage full in the middle of a 40-pixel mask.
    constexpr int kTile = 40;
    std::vector<uint8_t> coverage(kTile * kTile, 0);
    for (int y = 8; y < 32; ++y)
        for (int x = 8; x < 32; ++x) coverage[y * kTile + x] = 255;
    const std::vector<uint8_t> rgba = masks::ShadeMask(coverage, kTile, 100);
    auto grey = [&](int x, int y) { return rgba[(y * kTile + x) * 4]; };
    auto alpha = [&](int x, int y) { return rgba[(y * kTile + x) * 4 + 3]; };
    EXPECT_EQ(grey(20, 20), masks::kNeutralGrey);
    EXPECT_EQ(alpha(20, 20), 255);
    EXPECT_GT(grey(9, 9), masks::kNeutralGrey) << "top-left edge catches the light";
    EXPECT_LT(grey(30, 30), masks::kNeutralGrey) << "bottom-right edge lies in shade";
    EXPECT_EQ(alpha(2, 2), 0);
    EXPECT_EQ(grey(2, 2), masks::kNeutralGrey) << "transparent pixels stay neutral";

    // Through the cut, the neutral grey gives back the picture's own colour.
    masks::Image mask{1, 1, {masks::kNeutralGrey, masks::kNeutralGrey, masks::kNeutralGrey, 255}};
    const auto cut = masks::CutPiece(board::BoardTemplate{1, board::Quality::SD, 1, 1, 1, 1, 1, 1, 1, 0, 0},
                                     mask, masks::Image{1, 1, {51, 102, 153, 255}}, 0, 0);
    EXPECT_NEAR(cut.rgba[0], 51, 1);
    EXPECT_NEAR(cut.rgba[1], 102, 1);
    EXPECT_NEAR(cut.rgba[2], 153, 1);
}
