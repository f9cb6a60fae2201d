#include "engine/draw/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Affine2D.h"
#include "engine/render/PictureFit.h"

namespace engine {

namespace {

// A tiled image never makes more than this many copies a side: a tiny texture in a huge
// rectangle would otherwise make millions of quads. Past it the copies grow to fit.
constexpr float kMaxTilesPerSide = 64;

// The rectangle `r` of the local plane (y up) as a frame whose origin is its top left, x right
// and y down: the way the draw list and textures run.
glm::mat3 TopDown(const glm::mat3& toScreen, const Rect& r) {
    return toScreen * Translate2D({r.x, r.y + r.height}) * Scale2D({1.0f, -1.0f});
}

}  // namespace

void Image::setTexture(TexturePtr texture) {
    if (texture_ == texture) return;
    texture_ = std::move(texture);
    changed();
}

void Image::setType(ImageType type) {
    if (type_ == type) return;
    type_ = type;
    changed();
}

void Image::setPreserveAspect(bool on) {
    if (preserveAspect_ == on) return;
    preserveAspect_ = on;
    changed();
}

void Image::setBorder(Insets border) {
    border_ = border;
    changed();
}

void Image::setPixelsPerUnit(float ppu) {
    if (!(ppu > 0) || ppu == pixelsPerUnit_) return;
    pixelsPerUnit_ = ppu;
    changed();
}

void Image::setFillMethod(FillMethod method) {
    if (fillMethod_ == method) return;
    fillMethod_ = method;
    changed();
}

void Image::setFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    changed();
}

void Image::setFillReversed(bool on) {
    if (fillReversed_ == on) return;
    fillReversed_ = on;
    changed();
}

void Image::setSmoothEdges(bool on) {
    if (smoothEdges_ == on) return;
    smoothEdges_ = on;
    changed();
}

glm::vec2 Image::preferredSize() const {
    if (!texture_) return rectSize();
    return glm::vec2(texture_->width(), texture_->height()) / pixelsPerUnit_;
}

void Image::setNativeSize() {
    if (texture_) transform().setSize(preferredSize());
}

Rect Image::drawnRect() const {
    const Rect r = rect();
    if (!preserveAspect_ || !texture_ || type_ != ImageType::Simple) return r;
    // Fitting is symmetric about the centre, so the screen's y-down rectangle serves the y-up one.
    const FittedPicture fit =
        FitPicture({texture_->width(), texture_->height()}, {r.x, r.y, r.width, r.height}, FitMode::Contain);
    return {fit.rect.x, fit.rect.y, fit.rect.w, fit.rect.h};
}

void Image::draw(const GraphicPaint& paint) const {
    const Color c = paint.paint(color());
    if (c.a == 0) return;
    switch (type_) {
        case ImageType::Simple:
            return drawSimple(paint, c);
        case ImageType::Sliced:
            return drawSliced(paint, c);
        case ImageType::Tiled:
            return drawTiled(paint, c);
        case ImageType::Filled:
            return drawFilled(paint, c);
    }
}

void Image::drawSimple(const GraphicPaint& paint, Color color) const {
    const Rect r = drawnRect();
    if (r.width <= 0 || r.height <= 0) return;
    const glm::mat3 frame = TopDown(paint.transform(), r);
    const Paint p{color, paint.blend};
    if (smoothEdges_ && texture_) {
        // One window pixel of fringe is enough to hide the steps of a turned edge.
        paint.list.smoothQuad(texture_, frame, {r.width, r.height}, 1.0f / paint.windowScale, p, {0, 0});
    } else {
        paint.list.quad(texture_, frame, {r.width, r.height}, p, {0, 0});
    }
}

void Image::drawSliced(const GraphicPaint& paint, Color color) const {
    const Rect r = rect();
    if (r.width <= 0 || r.height <= 0) return;
    const glm::mat3 frame = TopDown(paint.transform(), r);
    if (!texture_) return paint.list.rect(frame, {r.width, r.height}, color);
    const Insets edge{border_.left / pixelsPerUnit_, border_.top / pixelsPerUnit_,
                      border_.right / pixelsPerUnit_, border_.bottom / pixelsPerUnit_};
    paint.list.nineSlice(texture_, frame, {r.width, r.height}, border_, edge, Paint{color, paint.blend},
                         {0, 0});
}

void Image::drawTiled(const GraphicPaint& paint, Color color) const {
    const Rect r = rect();
    if (r.width <= 0 || r.height <= 0) return;
    const glm::mat3 frame = TopDown(paint.transform(), r);
    if (!texture_) return paint.list.rect(frame, {r.width, r.height}, color);
    glm::vec2 tile = glm::vec2(texture_->width(), texture_->height()) / pixelsPerUnit_;
    tile = glm::max(tile, glm::vec2(r.width, r.height) / kMaxTilesPerSide);
    const Paint p{color, paint.blend};
    for (float y = 0; y < r.height; y += tile.y) {
        const float h = std::min(tile.y, r.height - y);
        for (float x = 0; x < r.width; x += tile.x) {
            const float w = std::min(tile.x, r.width - x);
            paint.list.quad(texture_, frame * Translate2D({x, y}), {w, h}, p, {0, 0},
                            UvRect{0, 0, w / tile.x, h / tile.y});
        }
    }
}

void Image::drawFilled(const GraphicPaint& paint, Color color) const {
    const Rect r = rect();
    if (r.width <= 0 || r.height <= 0 || fillAmount_ <= 0) return;
    const glm::mat3 frame = TopDown(paint.transform(), r);
    const Paint p{color, paint.blend};
    const float a = fillAmount_, w = r.width, h = r.height;
    if (fillMethod_ == FillMethod::Horizontal) {
        const float x0 = fillReversed_ ? w * (1 - a) : 0;
        return paint.list.quad(texture_, frame * Translate2D({x0, 0}), {w * a, h}, p, {0, 0},
                               UvRect{x0 / w, 0, x0 / w + a, 1});
    }
    if (fillMethod_ == FillMethod::Vertical) {
        // From the bottom up; reversed, from the top down (the frame runs y down).
        const float y0 = fillReversed_ ? 0 : h * (1 - a);
        return paint.list.quad(texture_, frame * Translate2D({0, y0}), {w, h * a}, p, {0, 0},
                               UvRect{0, y0 / h, 1, y0 / h + a});
    }
    // Radial: a fan from the centre, starting straight up and sweeping clockwise on screen (or
    // back), through every corner it passes.
    const glm::vec2 centre{w / 2, h / 2};
    const float sweep = a * 2 * std::numbers::pi_v<float>;
    const float side = fillReversed_ ? -1.0f : 1.0f;
    auto edgePoint = [&](float angle) {
        const glm::vec2 d{side * std::sin(angle), -std::cos(angle)};
        const float t = std::min(std::abs(d.x) > 1e-6f ? centre.x / std::abs(d.x) : INFINITY,
                                 std::abs(d.y) > 1e-6f ? centre.y / std::abs(d.y) : INFINITY);
        return centre + d * t;
    };
    const float corner = std::atan2(centre.x, centre.y);
    const float pi = std::numbers::pi_v<float>;
    const float corners[4] = {corner, pi - corner, pi + corner, 2 * pi - corner};
    std::vector<glm::vec2> points{centre, edgePoint(0)};
    for (float c : corners)
        if (c < sweep) points.push_back(edgePoint(c));
    points.push_back(edgePoint(sweep));
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (glm::vec2 q : points) vertices.push_back({Apply(frame, q), color, {q.x / w, q.y / h}});
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    paint.list.triangles(texture_, vertices, indices, paint.blend);
}

}  // namespace engine
