/*
 * Moves a content rectangle behind a viewport by drag, wheel, fling and spring. Input handlers
 * change the content's anchored position at once, while lateUpdate does the motion over time: it
 * coasts or springs back, tracks the finger's speed during a drag, and reports changes. The
 * decisions rest on view_ and content_bounds_, both in the viewport's plane, so updateBounds must
 * run after a layout or a move and before offsetFor. Layout is brought up to date first wherever a
 * gesture or a frame begins.
 */
#include "engine/ui/scroll/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/ScreenView.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/scroll/ScrollPhysics.h"

namespace engine {
namespace {

// Offsets smaller than this are taken as none: float noise must not wake the spring.
constexpr float kOffsetEpsilon = 0.001f;
// Normalized positions are not written for moves smaller than this, in content units.
constexpr float kPositionEpsilon = 0.01f;

}  // namespace

Object* ScrollRect::viewport() const {
    if (Object* v = viewport_.get()) return v;
    return &object();
}

void ScrollRect::onEnable() {
    if (content_) {
        // Bounds measured before layout could be of an old size. Remembering the state here keeps
        // the first lateUpdate from reporting a change when nothing has moved since.
        LayoutRebuilder::ensure(*content_);
        updateBounds();
        rememberState();
    }
}

// A drag cut off here raises no dragEnded, as onEndDrag returns early once dragging_ is false.
void ScrollRect::onDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::updateBounds() {
    measure(view_, content_bounds_);
}

// Writes to its arguments instead of the cached bounds, so the const normalized can measure
// afresh. Without content the content bounds are empty.
void ScrollRect::measure(Bounds& view, Bounds& content) const {
    Object* vp = viewport();
    const Rect vr = vp->transform().rect();
    view = {vr.min(), vr.max()};
    Object* c = content_.get();
    if (!c) {
        content = {};
        return;
    }
    // The content's corners in the viewport's plane.
    const glm::mat4 toView = vp->transform().worldToLocal() * c->transform().localToWorld();
    const Rect cr = c->transform().rect();
    // Starting from infinities, the four corners shrink and stretch this into the box around the
    // content, which also holds when the content is scaled or rotated against the viewport.
    glm::vec2 lo{INFINITY}, hi{-INFINITY};
    for (glm::vec2 corner :
         {cr.min(), glm::vec2{cr.x, cr.y + cr.height}, cr.max(), glm::vec2{cr.x + cr.width, cr.y}}) {
        glm::vec2 p{toView * glm::vec4(corner, 0, 1)};
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glm::vec2 size = hi - lo;
    glm::vec2 centre = (lo + hi) * 0.5f;
    const glm::vec2 viewSize = view.size();
    const glm::vec2 pivot = c->transform().pivot();
    for (int a = 0; a < 2; ++a) {
        // Content smaller than the view is treated as if it filled it, growing away from its
        // pivot. A list 40 high with its pivot at the top, at 60 to 100 in a view of 0 to 100, has
        // its centre moved from 80 to 50 and becomes 0 to 100, so it needs no correction.
        float excess = viewSize[a] - size[a];
        if (excess > 0) {
            centre[a] -= excess * (pivot[a] - 0.5f);
            size[a] = viewSize[a];
        }
    }
    content = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the shift that would bring the content back over the view after a move by delta, or 0 on
// an axis that is fine or not scrolled. With a view of 0 to 100 and content of 0 to 300, a move of
// 20 to the right gives -20, and a move of 220 to the left gives 20.
glm::vec2 ScrollRect::offsetFor(glm::vec2 delta) const {
    glm::vec2 offset{0, 0};
    if (movement_ == MovementType::Unrestricted) return offset;
    const bool axes[2] = {horizontal_, vertical_};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float toMin = view_.min[a] - (content_bounds_.min[a] + delta[a]);
        const float toMax = view_.max[a] - (content_bounds_.max[a] + delta[a]);
        // Content whose start has left the view's start is pulled back first: a list shorter
        // than its view sits at its start.
        if (a == 0) {
            if (toMin < -kOffsetEpsilon)
                offset[a] = toMin;
            else if (toMax > kOffsetEpsilon)
                offset[a] = toMax;
        } else {
            if (toMax > kOffsetEpsilon)
                offset[a] = toMax;
            else if (toMin < -kOffsetEpsilon)
                offset[a] = toMin;
        }
    }
    return offset;
}

// An axis that does not scroll keeps its present value, so callers may pass a full position. The
// bounds are measured again because later steps in the same frame read them.
void ScrollRect::setContentPosition(glm::vec2 position) {
    Object* c = content_.get();
    if (!c) return;
    const glm::vec2 now = c->transform().anchoredPosition();
    if (!horizontal_) position.x = now.x;
    if (!vertical_) position.y = now.y;
    if (position == now) return;
    c->transform().setAnchoredPosition(position);
    updateBounds();
}

void ScrollRect::rememberState() {
    prevView_ = view_;
    prevContent_ = content_bounds_;
    if (content_) prevPosition_ = content_->transform().anchoredPosition();
}

void ScrollRect::onInitializePotentialDrag(PointerEvent&) {
    // A finger on a coasting list stops it.
    velocity_ = {0, 0};
}

void ScrollRect::onBeginDrag(PointerEvent& event) {
    if (!content_ || !isActiveAndEnabled()) return event.passOn();
    if (handCrossAxis_ && horizontal_ != vertical_) {
        // A horizontal strip dragged by 4 across and 9 down hands the gesture on; equal travel
        // stays with this list.
        const glm::vec2 travel = glm::abs(event.position - event.pressPosition);
        const bool across = horizontal_ ? travel.y > travel.x : travel.x > travel.y;
        if (across) return event.passOn();
    }
    auto local = event.localPosition(viewport()->transform());
    if (!local) return event.passOn();
    LayoutRebuilder::ensure(*content_);
    updateBounds();
    // Both starting points are kept for the whole drag, and onDrag works from them instead of
    // adding up small steps.
    pointerStart_ = *local;
    contentStart_ = content_->transform().anchoredPosition();
    dragging_ = true;
    dragFinger_ = event.finger;
    dragStarted.raise(event);
}

void ScrollRect::onDrag(PointerEvent& event) {
    if (!dragging_ || event.finger != dragFinger_ || !content_) return;
    auto local = event.localPosition(viewport()->transform());
    if (!local) return;
    updateBounds();
    // Starting from the finger's total travel keeps the rubber band from being applied again to a
    // position it has already shortened.
    glm::vec2 position = contentStart_ + (*local - pointerStart_);
    const glm::vec2 offset = offsetFor(position - content_->transform().anchoredPosition());
    // This pins the content to the edge, which is where Clamped leaves it. Elastic then gives back
    // part of the pull: with a view of 100 and an offset of -50, rubberBand returns about -21.6,
    // so the content shows 21.6 past the edge.
    position += offset;
    if (movement_ == MovementType::Elastic) {
        const glm::vec2 viewSize = view_.size();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= scroll::rubberBand(offset[a], viewSize[a]);
    }
    setContentPosition(position);
    dragMoved.raise(event);
}

// The velocity is left as lateUpdate last tracked it, and becomes the fling once dragging_ is
// false.
void ScrollRect::onEndDrag(PointerEvent& event) {
    if (!dragging_ || event.finger != dragFinger_) return;
    dragging_ = false;
    dragFinger_ = -1;
    dragEnded.raise(event);
}

void ScrollRect::onScroll(PointerEvent& event) {
    if (ignoreWheel_ || !content_) return event.passOn();
    if (dragging_) return;  // the finger holds the list; the wheel waits
    const Transform& vp = viewport()->transform();
    // Converting two screen points and taking their difference gives the turn in viewport units,
    // whatever the scale of the view.
    auto from = ScreenToLocalPoint(vp, event.position);
    auto to = ScreenToLocalPoint(vp, event.position + event.scrollDelta);
    if (!from || !to) return;
    glm::vec2 delta = *to - *from;
    // A strip inside a page is one shelf of it: a turn across the strip scrolls the page, as a
    // drag across it does, so that a wheel over the shelves still moves down the page.
    if (handCrossAxis_ && horizontal_ != vertical_) {
        const bool across =
            horizontal_ ? std::abs(delta.y) > std::abs(delta.x) : std::abs(delta.x) > std::abs(delta.y);
        // The search begins at the parent so that it cannot find this list itself. If no page
        // above scrolls the other way, the turn stays here and is used along the strip.
        const Object* above = object().parent();
        const ScrollRect* page = above ? above->getInParent<ScrollRect>() : nullptr;
        if (across && page && (horizontal_ ? page->vertical() : page->horizontal())) return event.passOn();
    }
    // A list along one axis takes the larger of the wheel's two turns as its own. Turning the
    // wheel away shows what lies above, and on a strip what lies to the left.
    if (vertical_ && !horizontal_) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal_ && !vertical_) {
        // The sign flips because y grows upwards: a turn of (0, 10) becomes (-10, 0).
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = -delta.y;
        delta.y = 0;
    }
    LayoutRebuilder::ensure(*content_);
    updateBounds();
    glm::vec2 position = content_->transform().anchoredPosition() + delta * scrollSensitivity_;
    // Clamped is corrected at once. Elastic may run past the edge here and is pulled back in
    // lateUpdate, with a softer spring while scrolling_ is set.
    if (movement_ == MovementType::Clamped)
        position += offsetFor(position - content_->transform().anchoredPosition());
    setContentPosition(position);
    scrolling_ = true;
}

void ScrollRect::lateUpdate() {
    Object* c = content_.get();
    if (!c) return;
    LayoutRebuilder::ensure(*c);
    updateBounds();
    const float dt = world().time().unscaledDeltaTime;
    const glm::vec2 offset = offsetFor({0, 0});
    // A drag owns the position, so neither spring nor coasting runs against it.
    if (!dragging_ && dt > 0 && (offset != glm::vec2{0, 0} || velocity_ != glm::vec2{0, 0})) {
        glm::vec2 position = c->transform().anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // The axes are handled separately: one can spring back while the other still coasts.
            if (movement_ == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                float smoothTime = elasticity_ * (scrolling_ ? kWheelSpringSoftening : 1);
                position[a] =
                    scroll::springToward(position[a], position[a] + offset[a], speed, smoothTime, dt);
                if (std::abs(speed) < scroll::kRestSpeed) speed = 0;
                velocity_[a] = speed;
            } else if (inertia_) {
                // The rate is raised to the power of dt, so the slowdown does not depend on the
                // frame rate: a rate of 0.25 over half a second leaves half the speed.
                velocity_[a] = scroll::coast(velocity_[a], decelerationRate_, dt);
                if (std::abs(velocity_[a]) < scroll::kRestSpeed) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movement_ == MovementType::Clamped)
            position += offsetFor(position - c->transform().anchoredPosition());
        setContentPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        // Must be read before rememberState overwrites prevPosition_. The velocity moves only part
        // of the way to the finger's speed each frame, which smooths out jitter, and a finger held
        // still before lifting lets it die down. The cap at 1 keeps a long frame from
        // overshooting.
        const glm::vec2 fingerVelocity = (c->transform().anchoredPosition() - prevPosition_) / dt;
        velocity_ += (fingerVelocity - velocity_) * std::min(1.0f, dt * kVelocityFollowRate);
    }
    if (view_ != prevView_ || content_bounds_ != prevContent_ ||
        c->transform().anchoredPosition() != prevPosition_) {
        // Remembered before the event is raised, so content moved by a handler counts as a new
        // change in the next frame.
        rememberState();
        onValueChanged.raise(normalizedPosition());
    }
    scrolling_ = false;
}

// 0 means the content's lower or left edge meets the view's, 1 the upper or right one. A view of 0
// to 100 over content of -50 to 250 gives 50 / 200 = 0.25.
float ScrollRect::normalized(int axis) const {
    Bounds view, content;
    measure(view, content);
    const float contentSize = content.size()[axis];
    const float viewSize = view.size()[axis];
    // With nothing hidden the division would be by zero or nearly so, and the answer is one of the
    // two ends.
    if (contentSize <= viewSize || std::abs(contentSize - viewSize) < kOffsetEpsilon)
        return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
    return (view.min[axis] - content.min[axis]) / (contentSize - viewSize);
}

void ScrollRect::setNormalized(float value, int axis) {
    Object* c = content_.get();
    if (!c) return;
    LayoutRebuilder::ensure(*c);
    updateBounds();
    const float hidden = content_bounds_.size()[axis] - view_.size()[axis];
    // The reverse of normalized: a value of 0.25 with 200 hidden puts the content's edge 50 before
    // the view's. The value is not limited to 0 to 1 here.
    const float wantedMin = view_.min[axis] - value * hidden;
    const float shift = wantedMin - content_bounds_.min[axis];
    if (std::abs(shift) <= kPositionEpsilon) return;
    glm::vec2 position = c->transform().anchoredPosition();
    position[axis] += shift;
    // Written directly and not through setContentPosition, so code can also place an axis that the
    // user cannot scroll.
    c->transform().setAnchoredPosition(position);
    // Otherwise an earlier fling would carry the content away from the place just set.
    velocity_[axis] = 0;
    updateBounds();
}

// Each call measures anew, so the second starts from where the first left the content.
void ScrollRect::setNormalizedPosition(glm::vec2 p) {
    setNormalized(p.x, 0);
    setNormalized(p.y, 1);
}

}  // namespace engine
