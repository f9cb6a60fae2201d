#include "engine/draw/Text.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/SharedText.h"
#include "engine/render/Affine2D.h"
#include "engine/render/TextRenderer.h"

namespace engine {

namespace {

// The style with its sizes multiplied: canvas units to device pixels.
TextStyle scaled(TextStyle style, float k) {
    style.size *= k;
    style.minSize *= k;
    return style;
}

// Drawn upright and unmirrored: lines can be put on whole window pixels, which keeps them sharp.
bool upright(const glm::mat3& m) {
    constexpr float kTolerance = 1e-4f;
    return std::abs(m[0].y) < kTolerance && std::abs(m[1].x) < kTolerance && m[0].x > 0 && m[1].y > 0;
}

}  // namespace

void Text::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    changed();
}

void Text::setStyle(const TextStyle& style) {
    style_ = style;
    changed();
}

void Text::setFontSize(float size) {
    if (!(size > 0) || style_.size == size) return;
    style_.size = size;
    changed();
}

void Text::setFace(FontFace face) {
    if (style_.face == face) return;
    style_.face = face;
    changed();
}

void Text::setAlignment(HAlign align, VAlign valign) {
    style_.align = align;
    style_.valign = valign;
    changed();
}

void Text::setOverflow(Overflow overflow) {
    style_.overflow = overflow;
    changed();
}

void Text::setWrap(bool wrap) {
    style_.wrap = wrap;
    changed();
}

void Text::setLineSpacing(float spacing) {
    if (!(spacing > 0)) return;
    style_.lineSpacing = spacing;
    changed();
}

void Text::setShrink(float minSize, float maxSize) {
    if (!(minSize > 0) || maxSize < minSize) return;
    style_.overflow = Overflow::Shrink;
    style_.minSize = minSize;
    style_.size = maxSize;
    changed();
}

float Text::unitPixels() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

glm::vec2 Text::preferredSize() const {
    return preferredSize(style_.wrap ? rectSize().x : 0.0f);
}

glm::vec2 Text::preferredSize(float maxWidth) const {
    const float k = unitPixels();
    return SharedText().measure(text_, style_, maxWidth, k);
}

TextBlock Text::layout() const {
    const float k = unitPixels();
    return SharedText().layout(text_, style_, rectSize(), k);
}

void Text::draw(const GraphicPaint& paint) const {
    const Rect r = rect();
    const Color c = paint.paint(color());
    if (c.a == 0 || text_.empty() || r.width <= 0 || r.height <= 0) return;
    const glm::mat3 base = paint.transform();
    // Device pixels per local unit, along the text's height.
    const float k = glm::length(glm::vec2(base[1]));
    if (!(k > 0)) return;
    const TextBlock block =
        paint.text.layout(text_, scaled(style_, k), {r.width * k, r.height * k}, paint.windowScale);
    // The block's own frame: device pixels from the rectangle's top left, y down.
    const glm::mat3 frame = base * Translate2D({r.x, r.y + r.height}) * Scale2D({1.0f / k, -1.0f / k});
    const float s = block.pixelScale;
    const Paint p{c, paint.blend};
    const bool snap = upright(frame);
    for (const TextLine& l : block.lines) {
        TexturePtr t = paint.text.line(block.face, block.pixelSize, l.text);
        if (!t) continue;
        const glm::vec2 size{t->width() / s, t->height() / s};
        if (snap) {
            // A glyph half a pixel off is drawn blurred: the line's corner goes on a window pixel.
            const glm::vec2 at = glm::round(Apply(frame, l.position) * s) / s;
            paint.list.image(t, {at.x, at.y, size.x * frame[0].x, size.y * frame[1].y}, p);
        } else {
            paint.list.quad(t, frame * Translate2D(l.position), size, p, {0, 0});
        }
    }
}

}  // namespace engine
