/*
 * Applies a piece's mask to its part of the picture with flat-index arithmetic. WindowOf picks the
 * picture window and two start offsets, and Walk turns these into pairs of mask and window
 * indices. PairingOf records the pairs and CutPiece multiplies the pixels they name, so both
 * follow one path. Pixels are held bottom row first throughout.
 */
#include "masks/CutPreview.h"

#include <algorithm>
#include <cmath>

namespace masks {

Image FromTopFirst(const uint8_t* rgba, int width, int height) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) std::copy_n(rgba + (height - 1 - y) * row, row, &image.rgba[y * row]);
    return image;
}

std::vector<uint8_t> ToTopFirst(const Image& image) {
    std::vector<uint8_t> out(image.rgba.size());
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.rgba[(image.height - 1 - y) * row], row, &out[y * row]);
    return out;
}

CutWindow WindowOf(const board::BoardTemplate& t, int c, int r) {
    const int tile = t.tileWidth, mX = t.marginX, mY = t.marginY;
    const int halfX = (t.pieceHorizontalDistance + tile) / 2;
    const int halfY = (t.pieceVerticalDistance + tile) / 2;
    const int x = t.pieceHorizontalDistance * (c + 1) - halfX;
    const int y = t.pieceVerticalDistance * (r + 1) - halfY;
    const int p = tile * mY;
    const bool first = c == 0, last = c == t.columns - 1;
    const bool bottom = r == 0, top = r == t.rows - 1;
    CutWindow w{};
    // A last-column window moves left by mX to stay inside the picture, and windowStart skips the
    // same mX, so mask column 0 still meets picture column x. With step 100, mX 20, tile 140 and 4
    // columns, c = 3 gives x = 280 and x0 = 260, ending at 400.
    w.x0 = first ? 0 : last ? x - mX : x;
    w.y0 = bottom ? 0 : top ? y - mY - board::kTopRowEdgeShift : y;
    // Start offsets by row kind, then by column kind, as the board's table has them.
    if (bottom) {
        // Adding p skips mY whole rows. A board with a single column counts as first, not last.
        w.maskStart = first ? mX + p : p;
        w.windowStart = last && !first ? mX : 0;
    } else if (top) {
        w.maskStart = first ? mX : 0;
        w.windowStart = last && !first ? mX + p : p;
    } else {
        w.maskStart = first ? mX : 0;
        w.windowStart = last && !first ? mX : 0;
    }
    return w;
}

namespace {

// Walks mask and window as the cut does and calls pair(maskIndex, windowIndex) for each pair.
template <typename Pair>
void Walk(const board::BoardTemplate& t, const CutWindow& w, Pair pair) {
    const int tile = t.tileWidth;
    const int total = tile * tile;
    for (int y = 0; y < tile; ++y) {
        int j = w.maskStart + y * tile;
        int k = w.windowStart + y * tile;
        // An offset carries a row's end into the next row: with tile 10, maskStart 2 and
        // windowStart 0, x = 8 of row 0 pairs mask pixel (0, 1) with window pixel (8, 0).
        for (int x = 0; x < tile; ++x, ++j, ++k)
            if (j < total && k < total) pair(j, k);
    }
}

}  // namespace

Pairing PairingOf(const board::BoardTemplate& t, int c, int r) {
    const int tile = t.tileWidth;
    const CutWindow w = WindowOf(t, c, r);
    Pairing p{std::vector<int>(static_cast<size_t>(tile) * tile, -1),
              std::vector<int>(static_cast<size_t>(tile) * tile, -1)};
    Walk(t, w, [&](int j, int k) {
        p.pairedX[j] = w.x0 + k % tile;
        p.pairedY[j] = w.y0 + k / tile;
    });
    return p;
}

Image CutPiece(const board::BoardTemplate& t, const Image& mask, const Image& picture, int c, int r) {
    const int tile = t.tileWidth;
    Image out{tile, tile, std::vector<uint8_t>(static_cast<size_t>(tile) * tile * 4)};
    // The mask's bottom-left tile square is the one used.
    for (int y = 0; y < tile; ++y) std::copy_n(mask.At(0, y), tile * 4, out.At(0, y));
    const CutWindow w = WindowOf(t, c, r);
    Walk(t, w, [&](int j, int k) {
        uint8_t* m = &out.rgba[static_cast<size_t>(j) * 4];
        const uint8_t* q = picture.At(w.x0 + k % tile, w.y0 + k / tile);
        for (int ch = 0; ch < 3; ++ch) {
            // Multiplying in place works because Walk visits a mask index at most once. Mask 0
            // halves the picture colour; mask 128 over picture 255 gives 1.002, hence the cap.
            const double v = (m[ch] / 255.0 + 0.5) * (q[ch] / 255.0);
            m[ch] = static_cast<uint8_t>(std::lround(std::min(v, 1.0) * 255.0));
        }
        m[3] = static_cast<uint8_t>(std::lround(m[3] / 255.0 * q[3]));
    });
    return out;
}

}  // namespace masks
