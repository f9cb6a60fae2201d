/*
 * Shuffles a table of 0 to 255 from the seed at construction, after which the const queries change
 * nothing. Fractal sums Gradient over rising frequencies, and Gradient picks its lattice
 * directions through the table. Cellular leaves the table alone and seeds a fresh generator for
 * each grid cell instead.
 */
#include "artkit/Noise.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "artkit/Random.h"

namespace artkit {

namespace {

// Its first and second derivatives are zero at 0 and 1, so neighbouring cells join without a
// crease.
double Fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}
double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// Twelve gradient directions spread round the circle.
constexpr int kDirections = 12;

double Dot(int hash, double x, double y) {
    const double angle = (hash % kDirections) * (2.0 * std::numbers::pi / kDirections);
    return std::cos(angle) * x + std::sin(angle) * y;
}

}  // namespace

Noise::Noise(uint64_t seed) : seed_(seed) {
    for (int i = 0; i < 256; ++i) perm_[i] = static_cast<uint16_t>(i);
    Rng rng(seed);
    for (int i = 255; i > 0; --i) {
        const int j = rng.Between(0, i);
        std::swap(perm_[i], perm_[j]);
    }
    // The second copy spares a wrap in Gradient, whose largest index is 255 + 255 + 1 = 511.
    for (int i = 0; i < 256; ++i) perm_[256 + i] = perm_[i];
}

double Noise::Gradient(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    // The mask also wraps negative cells, -1 to 255, so the pattern repeats every 256 units.
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    const double dx = x - fx, dy = y - fy;
    const int aa = perm_[perm_[xi] + yi], ab = perm_[perm_[xi] + yi + 1];
    const int ba = perm_[perm_[xi + 1] + yi], bb = perm_[perm_[xi + 1] + yi + 1];
    const double u = Fade(dx), v = Fade(dy);
    const double bottom = Lerp(Dot(aa, dx, dy), Dot(ba, dx - 1, dy), u);
    const double top = Lerp(Dot(ab, dx, dy - 1), Dot(bb, dx - 1, dy - 1), u);
    // The raw range is about +-0.7; scale it toward +-1.
    return Lerp(bottom, top, v) * 1.4;
}

double Noise::Fractal(double x, double y, int octaves, double lacunarity, double gain) const {
    double sum = 0, weight = 1, total = 0, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is shifted so that lattice points don't line up across octaves.
        sum += weight * Gradient(x * frequency + 17.3 * i, y * frequency - 9.1 * i);
        total += weight;
        weight *= gain;
        frequency *= lacunarity;
    }
    // Three octaves at gain 0.5 weigh 1 + 0.5 + 0.25 = 1.75. At least one octave is needed, or
    // this is 0 / 0.
    return sum / total;
}

Noise::Cells Noise::Cellular(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    Cells cells{1e9, 1e9, 0};
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const int64_t cx = static_cast<int64_t>(fx) + i, cy = static_cast<int64_t>(fy) + j;
            // Seeding from the cell's own coordinates gives the same point to every query that
            // visits the cell. The draws must stay in order: x, y, then id.
            Rng rng(Hash({seed_, static_cast<uint64_t>(cx), static_cast<uint64_t>(cy)}));
            const double px = static_cast<double>(cx) + rng.Unit();
            const double py = static_cast<double>(cy) + rng.Unit();
            const double d = std::hypot(px - x, py - y);
            if (d < cells.nearest) {
                // The old nearest moves down to second before it is overwritten.
                cells.second = cells.nearest;
                cells.nearest = d;
                cells.id = rng.Unit();
            } else if (d < cells.second) {
                cells.second = d;
            }
        }
    }
    return cells;
}

}  // namespace artkit
