#include "masks/MaskShading.h"

#include <algorithm>
#include <cmath>

namespace masks {

namespace {

// Bevel width and strength, as shares of the cell step and of the grey range.
constexpr double kBevelWidth = 0.022;
constexpr double kBevelStrength = 0.30;
constexpr double kSeamStrength = 0.10;
// Light falls from the top-left: the bevel compares the coverage this far up-left and down-right.
constexpr double kLightOffset = 0.012;

// Box blur of radius r along rows then columns, with nothing outside the picture.
std::vector<float> Blur(const std::vector<float>& in, int size, int r) {
    std::vector<float> tmp(in.size()), out(in.size());
    const float scale = 1.0f / static_cast<float>(2 * r + 1);
    for (int y = 0; y < size; ++y) {
        float sum = 0;
        for (int x = -r; x <= r; ++x)
            if (x >= 0 && x < size) sum += in[y * size + x];
        for (int x = 0; x < size; ++x) {
            tmp[y * size + x] = sum * scale;
            if (x + r + 1 < size) sum += in[y * size + x + r + 1];
            if (x - r >= 0) sum -= in[y * size + x - r];
        }
    }
    for (int x = 0; x < size; ++x) {
        float sum = 0;
        for (int y = -r; y <= r; ++y)
            if (y >= 0 && y < size) sum += tmp[y * size + x];
        for (int y = 0; y < size; ++y) {
            out[y * size + x] = sum * scale;
            if (y + r + 1 < size) sum += tmp[(y + r + 1) * size + x];
            if (y - r >= 0) sum -= tmp[(y - r) * size + x];
        }
    }
    return out;
}

}  // namespace

std::vector<uint8_t> ShadeMask(const std::vector<uint8_t>& coverage, int tile, double step) {
    const size_t n = static_cast<size_t>(tile) * tile;
    std::vector<float> alpha(n);
    for (size_t i = 0; i < n; ++i) alpha[i] = coverage[i] / 255.0f;
    const int radius = std::max(1, static_cast<int>(std::lround(kBevelWidth * step)));
    // Two box passes make a soft, rounded shoulder.
    const std::vector<float> soft = Blur(Blur(alpha, tile, radius), tile, radius);
    const std::vector<float> edge = Blur(alpha, tile, 1);
    const int d = std::max(1, static_cast<int>(std::lround(kLightOffset * step)));
    auto at = [&](const std::vector<float>& v, int x, int y) {
        if (x < 0 || y < 0 || x >= tile || y >= tile) return 0.0f;
        return v[static_cast<size_t>(y) * tile + x];
    };
    std::vector<uint8_t> rgba(n * 4);
    for (int y = 0; y < tile; ++y) {
        for (int x = 0; x < tile; ++x) {
            const size_t i = static_cast<size_t>(y) * tile + x;
            uint8_t grey = kNeutralGrey;
            if (coverage[i] > 0) {
                const double lit = at(soft, x + d, y + d) - at(soft, x - d, y - d);
                const double seam = 1.0 - edge[i];
                const double value = kNeutralGrey / 255.0 + kBevelStrength * lit - kSeamStrength * seam;
                grey = static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
            }
            rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = grey;
            rgba[i * 4 + 3] = coverage[i];
        }
    }
    return rgba;
}

}  // namespace masks
