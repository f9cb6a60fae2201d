#include "engine/draw/Shadow.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A soft shadow is the copy drawn on a small grid of offsets, each faint enough that where they
// all overlap the density is the shadow's own: its edge fades over the grid's width.
constexpr int kSoftSide = 3;

Color faint(Color c, int copies) {
    const float a = c.a / 255.0f;
    const float each = 1.0f - std::pow(1.0f - std::min(a, 0.999f), 1.0f / static_cast<float>(copies));
    c.a = static_cast<uint8_t>(std::clamp(std::lround(each * 255.0f), 1L, 255L));
    return c;
}

void drawCopy(const Graphic& graphic, const GraphicPaint& paint, Color color, glm::vec2 offset,
              BlendMode blend) {
    GraphicPaint copy = paint;
    copy.tinted = true;
    copy.tint = color;
    copy.offset = paint.offset + offset;
    copy.blend = blend;
    graphic.draw(copy);
}

}  // namespace

void Shadow::setEffectColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    changed();
}

void Shadow::setEffectDistance(glm::vec2 distance) {
    if (distance_ == distance) return;
    distance_ = distance;
    changed();
}

void Shadow::setSoftness(float softness) {
    softness = std::max(softness, 0.0f);
    if (softness_ == softness) return;
    softness_ = softness;
    changed();
}

void Shadow::drawUnder(const Graphic& graphic, const GraphicPaint& paint) const {
    if (color_.a == 0) return;
    if (softness_ <= 0) return drawCopy(graphic, paint, color_, distance_, BlendMode::Normal);
    const Color each = faint(color_, kSoftSide * kSoftSide);
    const float step = softness_ / (kSoftSide - 1);
    for (int j = 0; j < kSoftSide; ++j)
        for (int i = 0; i < kSoftSide; ++i)
            drawCopy(graphic, paint, each,
                     distance_ + glm::vec2(i * step - softness_ / 2, j * step - softness_ / 2),
                     BlendMode::Normal);
}

void Outline::setEffectColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    changed();
}

void Outline::setEffectDistance(glm::vec2 distance) {
    if (distance_ == distance) return;
    distance_ = distance;
    changed();
}

void Outline::setBlend(BlendMode blend) {
    if (blend_ == blend) return;
    blend_ = blend;
    changed();
}

void Outline::drawUnder(const Graphic& graphic, const GraphicPaint& paint) const {
    if (color_.a == 0) return;
    const glm::vec2 d = glm::abs(distance_);
    for (glm::vec2 at :
         {glm::vec2(d.x, d.y), glm::vec2(-d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, -d.y)})
        drawCopy(graphic, paint, color_, at, blend_);
}

}  // namespace engine
