/*
 * Converts fractions to colour bytes, clamping first and rounding to nearest.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t ToByte(float f) {
    return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// Alpha 200 at opacity 0.5 becomes 100; the colour channels stay unscaled.
Color Color::withAlpha(float opacity) const {
    return Color{r, g, b, ToByte(a / 255.0f * opacity)};
}

Color Color::FromFloat(float r, float g, float b, float a) {
    return Color{ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

}  // namespace engine
