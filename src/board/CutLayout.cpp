/*
 * Finds which picture pixels each piece gets and merges them with its mask. For one piece,
 * CutWindowFor gives the window, ReadPictureWindow copies the picture block at x0 and y0, and
 * CombineMaskAndPicture writes the result over the mask block from m0 and q0. All three must use
 * the same tile width, since the start indices count whole rows of it.
 */
#include "board/CutLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace board {

namespace {

constexpr int kChannels = 4;
constexpr float kMaxChannel = 255.0f;
constexpr float kMaskMidGrey = 0.5f;

// The clamp must come before the cast: a combined colour can reach 1.5, or 382.5 as a channel
// value, which a byte can't hold.
std::uint8_t ToChannel(float fraction) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * kMaxChannel));
}

}  // namespace

std::optional<PictureCover> CoverBoard(int pictureWidth, int pictureHeight, int boardWidth, int boardHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || boardWidth <= 0 || boardHeight <= 0) return std::nullopt;
    PictureCover cover;
    const double scaleX = static_cast<double>(boardWidth) / pictureWidth;
    const double scaleY = static_cast<double>(boardHeight) / pictureHeight;
    // The larger ratio makes both sides reach the board's. A 4000 x 3000 picture on a 2000 x 1000
    // board has ratios 0.5 and 0.33; taking 0.5 gives a 4000 x 2000 source at sourceY 500.
    const double scale = std::max(scaleX, scaleY);
    cover.scale = static_cast<float>(scale);
    // The part of the picture the board shows, in whole pixels, never more than the picture has.
    cover.sourceWidth = std::clamp(static_cast<int>(std::lround(boardWidth / scale)), 1, pictureWidth);
    cover.sourceHeight = std::clamp(static_cast<int>(std::lround(boardHeight / scale)), 1, pictureHeight);
    cover.sourceX = (pictureWidth - cover.sourceWidth) / 2;
    cover.sourceY = (pictureHeight - cover.sourceHeight) / 2;
    // Compares sizes, not the scale: a picture as wide as the board but taller has scale 1 and
    // still needs its crop.
    cover.needsScaling = pictureWidth != boardWidth || pictureHeight != boardHeight;
    return cover;
}

CutWindow CutWindowFor(const BoardTemplate& t, int column, int row) {
    const int tile = t.tileWidth;
    const int halfX = (t.pieceHorizontalDistance + tile) / 2;
    const int halfY = (t.pieceVerticalDistance + tile) / 2;
    const int rowStep = tile * t.marginY;  // P: the index step of marginY whole rows
    // The cell's centre less half a tile. With distance 100 and tile 160, halfX is 130, so column
    // 1 starts at 70 and its window, 70 to 230, is centred on 150.
    const int x = t.pieceHorizontalDistance * (column + 1) - halfX;
    const int y = t.pieceVerticalDistance * (row + 1) - halfY;
    const bool first = column == 0;
    const bool last = column == t.columns - 1;
    const bool bottom = row == 0;
    const bool top = row == t.rows - 1;

    CutWindow w;
    // In the same example column 0 has x = -30; x0 becomes 0 and, with marginX 30, m0 makes mask
    // column 30 meet picture column 0. The last column reads marginX early and q0 skips as much,
    // so each shift here needs its matching start index below.
    w.x0 = first ? 0 : last ? x - t.marginX : x;
    w.y0 = bottom ? 0 : top ? y - t.marginY - kTopRowEdgeShift : y;
    if (bottom)
        w.m0 = rowStep + (first ? t.marginX : 0);
    else
        w.m0 = first ? t.marginX : 0;
    if (top)
        w.q0 = rowStep + (last ? t.marginX : 0);
    else
        w.q0 = last ? t.marginX : 0;
    return w;
}

Rgba CombinePixel(Rgba mask, Rgba picture) {
    Rgba out{};
    for (int c = 0; c < 3; ++c) {
        const float m = mask[static_cast<std::size_t>(c)] / kMaxChannel;
        const float p = picture[static_cast<std::size_t>(c)] / kMaxChannel;
        // Mask 255 over picture 100 gives 150, mask 0 gives 50, and mask 128 over 200 gives 200.4,
        // stored as 200.
        out[static_cast<std::size_t>(c)] = ToChannel((m + kMaskMidGrey) * p);
    }
    out[3] = ToChannel((mask[3] / kMaxChannel) * (picture[3] / kMaxChannel));
    return out;
}

namespace {

// CombinePixel for every pair of channel values, made once: a cut combines some 200,000 pixels a
// piece, and the tables give exactly the values CombinePixel computes.
struct CombineTables {
    std::array<std::uint8_t, 256 * 256> colour{};
    std::array<std::uint8_t, 256 * 256> alpha{};
    CombineTables() {
        for (int m = 0; m < 256; ++m)
            for (int p = 0; p < 256; ++p) {
                const auto mm = static_cast<std::uint8_t>(m);
                const auto pp = static_cast<std::uint8_t>(p);
                // One call serves both tables: with the same value in all four channels, out[0] is
                // the pair's colour result and out[3] its alpha.
                const Rgba out = CombinePixel({mm, mm, mm, mm}, {pp, pp, pp, pp});
                colour[static_cast<std::size_t>(m * 256 + p)] = out[0];
                alpha[static_cast<std::size_t>(m * 256 + p)] = out[3];
            }
    }
};

const CombineTables& Tables() {
    static const CombineTables tables;
    return tables;
}

}  // namespace

void CombineMaskAndPicture(std::span<std::uint8_t> mask, std::span<const std::uint8_t> picture, int tileWidth,
                           const CutWindow& window) {
    const CombineTables& tables = Tables();
    const std::size_t area = static_cast<std::size_t>(tileWidth) * static_cast<std::size_t>(tileWidth);
    const std::size_t maskPixels = std::min(area, mask.size() / kChannels);
    const std::size_t picturePixels = std::min(area, picture.size() / kChannels);
    // A negative start would wrap to a huge index in the casts below, so the mask is left
    // untouched.
    if (window.m0 < 0 || window.q0 < 0) return;
    for (int y = 0; y < tileWidth; ++y) {
        std::size_t j = static_cast<std::size_t>(window.m0) + static_cast<std::size_t>(y) * tileWidth;
        std::size_t k = static_cast<std::size_t>(window.q0) + static_cast<std::size_t>(y) * tileWidth;
        // Over the whole walk j takes each value once, so no mask pixel is combined twice although
        // the result replaces the input.
        for (int x = 0; x < tileWidth; ++x, ++j, ++k) {
            if (j >= maskPixels || k >= picturePixels) continue;
            std::uint8_t* m = mask.data() + j * kChannels;
            const std::uint8_t* p = picture.data() + k * kChannels;
            m[0] = tables.colour[static_cast<std::size_t>(m[0]) * 256 + p[0]];
            m[1] = tables.colour[static_cast<std::size_t>(m[1]) * 256 + p[1]];
            m[2] = tables.colour[static_cast<std::size_t>(m[2]) * 256 + p[2]];
            m[3] = tables.alpha[static_cast<std::size_t>(m[3]) * 256 + p[3]];
        }
    }
}

std::vector<std::uint8_t> ReadPictureWindow(std::span<const std::uint8_t> picture, int width, int height,
                                            int x0, int y0, int tileWidth) {
    std::vector<std::uint8_t> block(static_cast<std::size_t>(tileWidth) * tileWidth * kChannels, 0);
    if (width <= 0 || height <= 0 || picture.size() < static_cast<std::size_t>(width) * height * kChannels)
        return block;
    for (int y = 0; y < tileWidth; ++y) {
        const int py = y0 + y;
        if (py < 0 || py >= height) continue;
        // Only the columns that lie inside the picture are copied; the rest stay transparent.
        const int from = std::max(0, -x0);
        // With x0 = -30 and tile 160 in a wide picture, from is 30 and to is 160: 130 pixels from
        // picture column 0 land at block column 30.
        const int to = std::min(tileWidth, width - x0);
        if (from >= to) continue;
        const std::size_t source = (static_cast<std::size_t>(py) * width + (x0 + from)) * kChannels;
        const std::size_t target = (static_cast<std::size_t>(y) * tileWidth + from) * kChannels;
        std::copy_n(picture.begin() + static_cast<std::ptrdiff_t>(source),
                    static_cast<std::size_t>(to - from) * kChannels,
                    block.begin() + static_cast<std::ptrdiff_t>(target));
    }
    return block;
}

std::string MaskPath(Quality quality, int pieceCount, int piece) {
    return fmt::format("{}/{}/{}.png", QualityFolder(quality), pieceCount, piece);
}

}  // namespace board
