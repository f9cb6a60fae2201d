/*
 * Turns a local placement, or anchors inside a parent's rectangle, into world matrices that are
 * computed only when read. A setter that finds a real difference stores it and calls changed(),
 * which marks this transform and its descendants stale and touches the world. World getters test
 * that flag and let rebuild() pull fresh values down the parent chain. World setters convert into
 * the parent's space and go through the local setters, so they share the same no-change test.
 * Rectangle sizes and anchor points are not cached but worked out from the parent's rectangle at
 * each call.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Angles this close below a full turn read as 0: a float turn back to the start reads 0, not 359.9999.
constexpr float kAngleSnap = 1e-3f;

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270. A
// tiny negative such as -0.0001 lands near 359.9999 and is snapped to 0.
float normalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f - kAngleSnap ? 0.0f : d;
}

// An axis with a zero divisor yields 0, so a parent flattened on one axis puts no infinity or NaN
// into the child's scale.
glm::vec3 safeDivide(glm::vec3 a, glm::vec3 b) {
    auto div = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

Transform* Transform::parent() const {
    Object* p = object_.parent();
    return p ? &p->transform() : nullptr;
}

Rect Transform::parentRect() const {
    Transform* p = parent();
    return p && p->rect_ ? p->rect() : Rect{};
}

// The pivot picks the point between the two anchors. With anchors 0 and 1, pivot 0.25 and a parent
// spanning -100 to 100, the reference is -100 + 200 * 0.25 = -50.
glm::vec2 Transform::anchorReference() const {
    Rect pr = parentRect();
    glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * anchor;
}

void Transform::markStale() const {
    if (stale_) return;  // by the invariant, everything below is stale already
    stale_ = true;
    for (Object& child : object_.children()) child.transform().markStale();
}

// The world is touched even when markStale() returns early, because a second write before any read
// is still a change.
void Transform::changed() {
    markStale();
    // A rectangle's size feeds its children's anchors, whose caches are stale by now too.
    object_.world().touch();
}

void Transform::rebuild() const {
    const Transform* p = parent();
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition()) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    if (p) {
        // This call has to come first: it rebuilds a stale parent, and the next two lines read the
        // parent's cached fields directly.
        localToWorld_ = p->localToWorld() * local;
        worldRotation_ = p->worldRotation_ * localRotation_;
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
}

glm::vec3 Transform::localPosition() const {
    if (!rect_) return localPosition_;
    glm::vec2 xy = anchorReference() + anchoredPosition_;
    return {xy.x, xy.y, localPosition_.z};
}

void Transform::setLocalPosition(glm::vec3 position) {
    // Writing what is there already is no change: scripts that set a place every frame must not
    // make every frame look new to the drawing.
    if (localPosition() == position) return;
    // A rectangle's x and y are derived, so the move is kept as an offset from the anchor point.
    if (rect_) anchoredPosition_ = glm::vec2(position) - anchorReference();
    localPosition_ = position;
    changed();
}

void Transform::setLocalRotation(glm::quat rotation) {
    rotation = glm::normalize(rotation);
    if (localRotation_ == rotation) return;
    localRotation_ = rotation;
    changed();
}

glm::vec3 Transform::localEulerAngles() const {
    glm::vec3 e = glm::degrees(glm::eulerAngles(localRotation_));
    return {normalizeDegrees(e.x), normalizeDegrees(e.y), normalizeDegrees(e.z)};
}

void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    setLocalRotation(glm::quat(glm::radians(degrees)));
}

void Transform::setLocalScale(glm::vec3 scale) {
    if (localScale_ == scale) return;
    localScale_ = scale;
    changed();
}

const glm::mat4& Transform::localToWorld() const {
    if (stale_) rebuild();
    return localToWorld_;
}

glm::mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1));
}

glm::vec3 Transform::worldPosition() const {
    return glm::vec3(localToWorld()[3]);
}

void Transform::setWorldPosition(glm::vec3 position) {
    Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(position) : position);
}

glm::quat Transform::worldRotation() const {
    if (stale_) rebuild();
    return worldRotation_;
}

void Transform::setWorldRotation(glm::quat rotation) {
    Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse must stand on the left.
    setLocalRotation(p ? glm::inverse(p->worldRotation()) * rotation : rotation);
}

glm::vec3 Transform::worldScale() const {
    if (stale_) rebuild();
    return worldScale_;
}

void Transform::setWorldScale(glm::vec3 scale) {
    Transform* p = parent();
    setLocalScale(p ? safeDivide(scale, p->worldScale()) : scale);
}

void Transform::makeRect() {
    if (rect_) return;
    // Keep the placement: the anchored position is whatever puts the object where it stands.
    glm::vec3 position = localPosition_;
    rect_ = true;
    // The default anchors and pivot still apply here, so a later anchor change moves the object
    // from this placement.
    anchoredPosition_ = glm::vec2(position) - anchorReference();
    changed();
}

void Transform::setAnchorMin(glm::vec2 anchor) {
    // Without the rect_ test, setting the default 0.5 on a plain transform would return before
    // making it a rectangle.
    if (rect_ && anchorMin_ == anchor) return;
    makeRect();
    anchorMin_ = anchor;
    changed();
}

void Transform::setAnchorMax(glm::vec2 anchor) {
    if (rect_ && anchorMax_ == anchor) return;
    makeRect();
    anchorMax_ = anchor;
    changed();
}

void Transform::setAnchors(glm::vec2 min, glm::vec2 max) {
    if (rect_ && anchorMin_ == min && anchorMax_ == max) return;
    makeRect();
    anchorMin_ = min;
    anchorMax_ = max;
    changed();
}

void Transform::setPivot(glm::vec2 pivot) {
    if (rect_ && pivot_ == pivot) return;
    makeRect();
    pivot_ = pivot;
    changed();
}

glm::vec2 Transform::anchoredPosition() const {
    return rect_ ? anchoredPosition_ : glm::vec2(localPosition_);
}

void Transform::setAnchoredPosition(glm::vec2 position) {
    if (rect_ && anchoredPosition_ == position) return;
    makeRect();
    anchoredPosition_ = position;
    changed();
}

void Transform::setSizeDelta(glm::vec2 size) {
    if (rect_ && sizeDelta_ == size) return;
    makeRect();
    sizeDelta_ = size;
    changed();
}

glm::vec2 Transform::size() const {
    if (!rect_) return {0, 0};
    // With a parent 200 wide, anchors 0.25 and 0.75 and a sizeDelta of -20, the width is 200 * 0.5
    // - 20 = 80.
    return parentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect Transform::rect() const {
    glm::vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void Transform::setSizeWithCurrentAnchors(Axis axis, float size) {
    makeRect();
    int i = static_cast<int>(axis);
    // Solves size() for sizeDelta: a width of 130 over an anchor span of 100 stores 30.
    const float delta = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    if (sizeDelta_[i] == delta) return;
    sizeDelta_[i] = delta;
    changed();
}

void Transform::setSize(glm::vec2 size) {
    setSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    setSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

std::array<glm::vec3, 4> Transform::worldCorners() const {
    Rect r = rect();
    return {transformPoint({r.x, r.y, 0}), transformPoint({r.x, r.y + r.height, 0}),
            transformPoint({r.x + r.width, r.y + r.height, 0}), transformPoint({r.x + r.width, r.y, 0})};
}

}  // namespace engine
