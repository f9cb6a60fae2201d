#include "engine/draw/Glow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// The halo is the shape drawn round its edge at this many places, each a share of the light.
constexpr int kHaloCopies = 8;
}  // namespace

void Glow::setColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    changed();
}

void Glow::setIntensity(float intensity) {
    intensity = std::clamp(intensity, 0.0f, 1.0f);
    if (intensity_ == intensity) return;
    intensity_ = intensity;
    changed();
}

void Glow::setHalo(float units) {
    units = std::max(units, 0.0f);
    if (halo_ == units) return;
    halo_ = units;
    changed();
}

void Glow::drawOver(const Graphic& graphic, const GraphicPaint& paint) const {
    if (intensity_ <= 0) return;
    // Additive light scales the tint: the colour's alpha is the strength of what is added.
    GraphicPaint light = paint;
    light.tinted = true;
    light.blend = BlendMode::Additive;
    light.tint = color_;
    light.tint.a = static_cast<uint8_t>(std::lround(intensity_ * color_.a));
    graphic.draw(light);
    if (halo_ <= 0) return;
    light.tint.a = static_cast<uint8_t>(std::max(1L, std::lround(intensity_ * color_.a / kHaloCopies * 2)));
    for (int i = 0; i < kHaloCopies; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kHaloCopies;
        light.offset = paint.offset + halo_ * glm::vec2(std::cos(angle), std::sin(angle));
        graphic.draw(light);
    }
}

}  // namespace engine
