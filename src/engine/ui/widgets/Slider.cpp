/*
 * Keeps a number inside a range and mirrors it into the anchors or fill amount of a fill and the
 * anchors of a handle. Pointer events become a fraction along the track in follow(), which goes
 * through setNormalizedValue() to set(), the one place where value_ changes. A press must come
 * before its drag: onPointerDown() settles grabOffset_, which follow() then subtracts on each
 * move.
 */
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/draw/Image.h"

namespace engine {

void Slider::setRange(float min, float max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    set(value_, true);
    // The value can stay the same while its share of the range changes: 5 in 0..10 stands at 0.5,
    // in 0..20 at 0.25. set() returns early then, so the redraw is asked for here.
    showValue();
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

float Slider::clampValue(float value) const {
    float v = std::clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float value, bool notify) {
    float v = clampValue(value);
    // With whole numbers on, a drag from 3.2 to 3.4 rounds to 3 both times and ends here, without
    // a second event.
    if (v == value_) return;
    value_ = v;
    // Drawn before the event is raised, so listeners find the bar already at the new value.
    showValue();
    if (notify) onValueChanged.raise(value_);
}

float Slider::normalizedValue() const {
    // An empty range has no length to divide by and counts as 0.
    return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float value) {
    setValue(min_ + (max_ - min_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::setDirection(Direction direction) {
    direction_ = direction;
    showValue();
}

void Slider::setFillRect(Object* fill) {
    fill_ = fill;
    showValue();
}

void Slider::setHandleRect(Object* handle) {
    handle_ = handle;
    showValue();
}

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::showValue() {
    const float n = normalizedValue();
    const int a = axis();
    if (Object* fill = fill_.get()) {
        auto* image = fill->get<Image>();
        if (image && image->type() == ImageType::Filled) {
            image->setFillReversed(reversed());
            image->setFillMethod(a == 0 ? FillMethod::Horizontal : FillMethod::Vertical);
            image->setFillAmount(n);
        } else {
            Transform& t = fill->transform();
            glm::vec2 lo{0, 0}, hi{1, 1};
            // For n = 0.3 the anchors span 0 to 0.3 along the axis, or 0.7 to 1 when reversed.
            if (reversed())
                lo[a] = 1 - n;
            else
                hi[a] = n;
            if (t.anchorMin() != lo || t.anchorMax() != hi) t.setAnchors(lo, hi);
            // Filling is done by the anchors alone.
            if (t.sizeDelta() != glm::vec2{0, 0}) t.setSizeDelta({0, 0});
            if (t.anchoredPosition() != glm::vec2{0, 0}) t.setAnchoredPosition({0, 0});
        }
    }
    if (Object* handle = handle_.get()) {
        Transform& t = handle->transform();
        glm::vec2 lo{0, 0}, hi{1, 1};
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        if (t.anchorMin() != lo || t.anchorMax() != hi) t.setAnchors(lo, hi);
        glm::vec2 at = t.anchoredPosition();
        // Only the offset along the axis is cleared; the one across it stays as laid out.
        at[a] = 0;
        if (at != t.anchoredPosition()) t.setAnchoredPosition(at);
    }
}

Object* Slider::track() const {
    if (Object* h = handle_.get()) return h->parent();
    if (Object* f = fill_.get()) return f->parent();
    return nullptr;
}

void Slider::follow(const PointerEvent& event) {
    Object* area = track();
    if (!area) return;
    auto local = event.localPosition(area->transform());
    if (!local) return;
    const Rect r = area->transform().rect();
    const int a = axis();
    const float length = r.size()[a];
    if (length <= 0) return;
    // With a track from -100, 200 long, a finger at 60 and a grab offset of 10, n is (60 - 10 +
    // 100) / 200 = 0.75, or 0.25 when reversed.
    float n = ((*local)[a] - grabOffset_ - r.min()[a]) / length;
    setNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::onPointerDown(PointerEvent& event) {
    Selectable::onPointerDown(event);
    if (!isInteractable()) return;
    grabOffset_ = 0;
    Object* handle = handle_.get();
    Object* area = track();
    if (handle && area && event.pressHit &&
        (event.pressHit.get() == handle || event.pressHit->isChildOf(*handle))) {
        // Pressed on the handle: it stays where the finger took it.
        auto local = event.localPosition(area->transform());
        if (local) {
            const Transform& t = handle->transform();
            // The handle's parent is the track here, so this centre and the pointer's place share
            // one space.
            glm::vec2 centre = glm::vec2(t.localPosition()) + t.rect().center();
            grabOffset_ = (*local)[axis()] - centre[axis()];
        }
        return;
    }
    follow(event);
}

void Slider::onInitializePotentialDrag(PointerEvent& event) {
    // The handle follows the finger from the first pixel.
    if (isInteractable()) event.useDragThreshold = false;
}

void Slider::onBeginDrag(PointerEvent& event) {
    // A read-only bar lets a drag over it scroll whatever holds it.
    if (!isInteractable()) event.passOn();
}

void Slider::onDrag(PointerEvent& event) {
    if (isInteractable()) follow(event);
}

void Slider::onEndDrag(PointerEvent&) {}

}  // namespace engine
