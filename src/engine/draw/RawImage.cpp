/*
 * Draws a chosen part of a texture stretched over the object's rectangle. The setters report real
 * changes only, and draw() flips the local plane to the texture's y-down direction before handing
 * one quad to the draw list.
 */
#include "engine/draw/RawImage.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Affine2D.h"

namespace engine {

void RawImage::setTexture(TexturePtr texture) {
    if (texture_ == texture) return;
    texture_ = std::move(texture);
    changed();
}

void RawImage::setUvRect(UvRect uv) {
    if (uv_ == uv) return;
    uv_ = uv;
    changed();
}

void RawImage::setSmoothEdges(bool on) {
    if (smoothEdges_ == on) return;
    smoothEdges_ = on;
    changed();
}

glm::vec2 RawImage::preferredSize() const {
    if (!texture_) return rectSize();
    // The absolute values keep the size positive for a mirrored part: u running from 1 to 0.5 on a
    // texture 200 wide gives 100.
    return {texture_->width() * std::abs(uv_.u1 - uv_.u0), texture_->height() * std::abs(uv_.v1 - uv_.v0)};
}

void RawImage::setNativeSize() {
    if (texture_) transform().setSize(preferredSize());
}

void RawImage::draw(const GraphicPaint& paint) const {
    const Rect r = rect();
    const Color c = paint.paint(color());
    if (c.a == 0 || r.width <= 0 || r.height <= 0) return;
    // The texture runs from its top left, the local plane from its bottom left.
    const glm::mat3 frame = paint.transform() * Translate2D({r.x, r.y + r.height}) * Scale2D({1.0f, -1.0f});
    const Paint p{c, paint.blend};
    // The fringe is one window pixel wide, expressed in device pixels: 0.5 when windowScale is 2.
    if (smoothEdges_ && texture_)
        paint.list.smoothQuad(texture_, frame, {r.width, r.height}, 1.0f / paint.windowScale, p, {0, 0}, uv_);
    else
        paint.list.quad(texture_, frame, {r.width, r.height}, p, {0, 0}, uv_);
}

}  // namespace engine
