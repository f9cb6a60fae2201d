/*
 * Keeps a graphic's tint, its own opacity and its cross-fade value apart, works out the colour and
 * transform to draw with, and maps screen points back into the rectangle. Setters call changed()
 * only when a value really differs. crossFadeAlpha either sets its value at once or hands it to
 * the fade routine, which moves it a step each frame.
 */
#include "engine/draw/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/render/Affine2D.h"

namespace engine {

Color GraphicPaint::paint(Color own, float opacity) const {
    // A tint replaces the colour but is still scaled by the graphic's own alpha: 128 over 128
    // gives about 0.25, so 64.
    Color c = tinted ? tint : own;
    const float ownAlpha = own.a / 255.0f;
    const float base = tinted ? (tint.a / 255.0f) * ownAlpha : ownAlpha;
    c.a = static_cast<uint8_t>(std::lround(std::clamp(base * alpha * opacity, 0.0f, 1.0f) * 255.0f));
    return c;
}

glm::mat3 GraphicPaint::transform() const {
    return offset == glm::vec2(0.0f) ? toScreen : toScreen * Translate2D(offset);
}

Color Graphic::color() const {
    Color c = color_;
    c.a = static_cast<uint8_t>(std::lround(alpha_ * 255.0f));
    return c;
}

void Graphic::setColor(Color color) {
    const float alpha = color.a / 255.0f;
    // color_ stays opaque and the opacity lives in alpha_ alone, so the comparison below judges
    // the two separately.
    color.a = 255;
    if (color_ == color && alpha_ == alpha) return;
    color_ = color;
    alpha_ = alpha;
    changed();
}

void Graphic::setAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    changed();
}

void Graphic::crossFadeAlpha(float target, float seconds, bool ignoreTimeScale) {
    target = std::clamp(target, 0.0f, 1.0f);
    // Stopped before anything else, so two fades never write crossFade_ in turn.
    stopRoutine(fadeRoutine_);
    fadeRoutine_ = {};
    // The negated test catches NaN as well as zero and negative durations.
    if (!(seconds > 0) || !isActiveAndEnabled()) {
        if (crossFade_ != target) {
            crossFade_ = target;
            changed();
        }
        return;
    }
    fadeRoutine_ = startRoutine(fade(target, seconds, ignoreTimeScale));
}

Routine Graphic::fade(float to, float seconds, bool ignoreTimeScale) {
    const float from = crossFade_;
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await nextFrame();
        const Time& time = world().time();
        elapsed += ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
        // Capped so that a long last frame cannot carry the value past the target.
        const float t = std::min(elapsed / seconds, 1.0f);
        crossFade_ = from + (to - from) * t;
        changed();
    }
}

Canvas* Graphic::canvas() const {
    return Canvas::of(object());
}

bool Graphic::hitTest(glm::vec2 screen, const Camera* camera) const {
    const Canvas* c = canvas();
    if (!c) return false;
    return hitTest(screen, c->view(camera));
}

bool Graphic::hitTest(glm::vec2 screen, const ScreenView& view) const {
    if (!view.viewport.contains(screen)) return false;
    const auto local = view.toLocal(transform(), screen);
    return local && containsLocal(*local);
}

Rect Graphic::rect() const {
    return transform().rect();
}

glm::vec2 Graphic::rectSize() const {
    return transform().size();
}

}  // namespace engine
