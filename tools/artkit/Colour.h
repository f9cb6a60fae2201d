#pragma once
// Colours of the art, as fractions 0 to 1, and the game's palette: deep slate grounds, warm
// off-white, one amber accent, teal for progress.
#include <algorithm>
#include <cstdint>

namespace artkit {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb FromHex(uint32_t hex) {
    return Rgb{((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}

inline Rgb Mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Brightness scaled by a factor (1 leaves it, below darkens, above lightens).
inline Rgb Shade(Rgb c, double factor) {
    return Rgb{c.r * factor, c.g * factor, c.b * factor};
}

inline Rgb Clamp(Rgb c) {
    return Rgb{std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0), std::clamp(c.b, 0.0, 1.0)};
}

namespace palette {
inline constexpr Rgb kSlateDeep = FromHex(0x1B2129);   // the deepest ground
inline constexpr Rgb kSlate = FromHex(0x27303B);       // cards and panels
inline constexpr Rgb kSlateLight = FromHex(0x3A4653);  // raised edges, outlines
inline constexpr Rgb kOffWhite = FromHex(0xF3EBDD);    // text and light marks
inline constexpr Rgb kAmber = FromHex(0xF0A93B);       // the one accent
inline constexpr Rgb kAmberDeep = FromHex(0xC47F1E);   // the accent's shadow side
inline constexpr Rgb kTeal = FromHex(0x2FB3A6);        // progress
}  // namespace palette

}  // namespace artkit
