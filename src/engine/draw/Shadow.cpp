#include "engine/draw/Shadow.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A soft shadow is the copy drawn at several offsets spread over a disc, each faint enough that
// where they all overlap the density is the shadow's own. The disc spreads the copies as much as a
// square as wide as the softness would. The offsets lie on a golden-angle spiral, so that seen
// along any direction no two are level: the edge fades in one small step per copy, where a square
// grid gives as few steps as it has columns and shows them as rings under a large title. A wider
// softness takes more copies, up to a bound.
constexpr int kFewestSoftCopies = 9;
constexpr int kMostSoftCopies = 16;
// Canvas units between the copies' edges, at most, below the bound.
constexpr float kSoftStep = 1.5f;
constexpr float kGoldenAngle = 2.39996323f;

float softRadius(float softness) {
    return softness * std::sqrt(2.0f / 3.0f);
}

int softCopies(float softness) {
    const int wanted = static_cast<int>(std::ceil(2 * softRadius(softness) / kSoftStep));
    return std::clamp(wanted, kFewestSoftCopies, kMostSoftCopies);
}

glm::vec2 softOffset(int index, int copies, float softness) {
    const float radius =
        softRadius(softness) * std::sqrt((static_cast<float>(index) + 0.5f) / static_cast<float>(copies));
    const float angle = kGoldenAngle * static_cast<float>(index);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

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
    const int copies = softCopies(softness_);
    const Color each = faint(color_, copies);
    for (int i = 0; i < copies; ++i)
        drawCopy(graphic, paint, each, distance_ + softOffset(i, copies, softness_), BlendMode::Normal);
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
