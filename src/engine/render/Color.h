#pragma once
// An 8-bit RGBA colour, laid out in memory as R, G, B, A: the byte order of a texture's pixels and
// of a vertex colour alike, so either can be handed to SDL without conversion.
#include <cstdint>

namespace engine {

struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Color&) const = default;

    // The same colour with alpha scaled by `opacity` (0 to 1), for fading a tint.
    Color withAlpha(float opacity) const;
    // From fractions 0 to 1; values outside are clamped.
    static Color FromFloat(float r, float g, float b, float a = 1.0f);
};

namespace colors {
inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{0, 0, 0, 255};
inline constexpr Color kTransparent{0, 0, 0, 0};
}  // namespace colors

}  // namespace engine
