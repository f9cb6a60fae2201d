/*
 * Turns padding and alignment into offsets and writes them to child rectangles. Each frame
 * lateUpdate hands over to LayoutRebuilder, whose pass calls back into the derived group;
 * RowLayoutGroup, for one, fills children_ through collectChildren and then places each child with
 * placeChild, one axis at a time.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine {

void LayoutGroup::awake() {
    object().transform().makeRect();
}

void LayoutGroup::lateUpdate() {
    LayoutRebuilder::maintain(*this, object());
}

std::uint64_t LayoutGroup::layoutSignature() const {
    Signature sig;
    sig.add(padding_.left).add(padding_.right).add(padding_.top).add(padding_.bottom);
    sig.add(static_cast<int>(alignment_));
    addSettings(sig);
    return sig.value();
}

void LayoutGroup::collectChildren() {
    children_.clear();
    for (Object& child : object().children()) {
        if (!child.activeInHierarchy() || LayoutRebuilder::ignoresLayout(child)) continue;
        child.transform().makeRect();
        children_.push_back(&child.transform());
    }
}

// Relies on ChildAlignment being listed row by row, three to a row: Right is 5, so 5 % 3 = 2 gives
// 1 across and 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::alignmentOnAxis(Axis axis) const {
    int a = static_cast<int>(alignment_);
    return axis == Axis::Horizontal ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// In a group 300 wide with 10 of padding on each side, a block of 100 leaves a surplus of 180;
// centred, it starts at 10 + 90 = 100.
float LayoutGroup::startOffset(Axis axis, float required) const {
    float available = object().transform().size()[index(axis)];
    float surplus = available - (required + paddingAlong(axis));
    return paddingBefore(axis) + surplus * alignmentOnAxis(axis);
}

namespace {

void setAnchorsTopLeft(Transform& child) {
    constexpr glm::vec2 kTopLeft{0, 1};
    if (child.anchorMin() != kTopLeft || child.anchorMax() != kTopLeft) child.setAnchors(kTopLeft, kTopLeft);
}

void setAlong(Transform& child, Axis axis, float pos, float size) {
    int i = static_cast<int>(axis);
    // From the top left: x grows to the right, y shrinks downwards.
    glm::vec2 anchored = child.anchoredPosition();
    anchored[i] = i == 0 ? pos + size * child.pivot().x : -pos - size * (1 - child.pivot().y);
    if (anchored != child.anchoredPosition()) child.setAnchoredPosition(anchored);
}

}  // namespace

void LayoutGroup::placeChild(Transform& child, Axis axis, float pos, float size) {
    // With both anchors on one point, sizeDelta is the size itself, so it can be written directly
    // below.
    setAnchorsTopLeft(child);
    int i = static_cast<int>(axis);
    glm::vec2 delta = child.sizeDelta();
    delta[i] = size;
    if (delta != child.sizeDelta()) child.setSizeDelta(delta);
    setAlong(child, axis, pos, size);
}

void LayoutGroup::placeChild(Transform& child, Axis axis, float pos) {
    setAnchorsTopLeft(child);
    setAlong(child, axis, pos, child.sizeDelta()[static_cast<int>(axis)]);
}

}  // namespace engine
