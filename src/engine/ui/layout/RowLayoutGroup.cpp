/*
 * Measures and places children along one line, treating the row's own axis and the one across it
 * differently. For each axis calculateLayout adds up the children into totals_, and setLayout then
 * divides the group's actual size using those totals. The horizontal calculation must come first
 * in a pass, since it gathers the children_ that the later steps reuse.
 */
#include "engine/ui/layout/RowLayoutGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine {

void RowLayoutGroup::addSettings(Signature& sig) const {
    sig.add(static_cast<int>(axis_))
        .add(spacing_)
        .add(control_[0])
        .add(control_[1])
        .add(expand_[0])
        .add(expand_[1]);
}

RowLayoutGroup::ChildSizes RowLayoutGroup::childSizes(const Transform& child, Axis axis) const {
    ChildSizes s;
    int i = index(axis);
    if (control_[i]) {
        s.min = LayoutRebuilder::minSize(child.object(), axis);
        s.preferred = LayoutRebuilder::preferredSize(child.object(), axis);
        s.flexible = LayoutRebuilder::flexibleSize(child.object(), axis);
    } else {
        // A child the group does not size is rigid: min and preferred are both its current size,
        // so a short row cannot shrink it.
        s.min = s.preferred = child.sizeDelta()[i];
    }
    if (expand_[i]) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void RowLayoutGroup::calculateLayout(Axis axis) {
    if (axis == Axis::Horizontal) collectChildren();
    Totals t;
    t.min = t.preferred = paddingAlong(axis);
    for (Transform* child : children_) {
        ChildSizes s = childSizes(*child, axis);
        if (across(axis)) {
            t.min = std::max(t.min, s.min + paddingAlong(axis));
            t.preferred = std::max(t.preferred, s.preferred + paddingAlong(axis));
            t.flexible = std::max(t.flexible, s.flexible);
        } else {
            t.min += s.min + spacing_;
            t.preferred += s.preferred + spacing_;
            t.flexible += s.flexible;
        }
    }
    // The loop added a spacing after each child, one more than there are gaps. An empty row has
    // none to take back.
    if (!across(axis) && !children_.empty()) {
        t.min -= spacing_;
        t.preferred -= spacing_;
    }
    t.preferred = std::max(t.preferred, t.min);
    totals_[index(axis)] = t;
}

void RowLayoutGroup::setLayout(Axis axis) {
    const int i = index(axis);
    const float size = object().transform().size()[i];
    const bool control = control_[i];

    if (across(axis)) {
        const float inner = size - paddingAlong(axis);
        for (Transform* child : children_) {
            // With a size of 200, an inner room of 180 and a child of min 50 and preferred 100,
            // room is 180 if the child is flexible and 100 if not.
            ChildSizes s = childSizes(*child, axis);
            // Inside the padding, but never below the child's min size.
            float room = std::max(s.min, std::min(inner, s.flexible > 0 ? size : s.preferred));
            float start = startOffset(axis, room);
            if (control) {
                placeChild(*child, axis, start, room);
            } else {
                float inCell = (room - child->sizeDelta()[i]) * alignmentOnAxis(axis);
                placeChild(*child, axis, start + inCell);
            }
        }
        return;
    }

    const Totals& t = totals_[i];
    float pos = paddingBefore(axis);
    float perFlexible = 0;
    const float surplus = size - t.preferred;
    // A surplus of 100 shared by children of flexible 1 and 3 makes perFlexible 25, so they grow
    // by 25 and 75. Without flexible children the row keeps its preferred length and moves as a
    // block.
    if (surplus > 0) {
        if (t.flexible == 0)
            pos = startOffset(axis, t.preferred - paddingAlong(axis));
        else
            perFlexible = surplus / t.flexible;
    }
    // Between min and preferred, every child gives up the same share of what it would like.
    float towardPreferred = 0;
    // Two children of min 50 and preferred 100 with a spacing of 10 total 110 and 210; at a size
    // of 160 the share is 0.5 and each gets 75. Equal totals are skipped to avoid dividing by
    // zero.
    if (t.min != t.preferred)
        towardPreferred = std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f);

    for (Transform* child : children_) {
        ChildSizes s = childSizes(*child, axis);
        float childSize = s.min + (s.preferred - s.min) * towardPreferred + s.flexible * perFlexible;
        if (control) {
            placeChild(*child, axis, pos, childSize);
        } else {
            // The child sits inside its cell by the alignment: 40 in a cell of 100, centred, moves
            // in by 30.
            float inCell = (childSize - child->sizeDelta()[i]) * alignmentOnAxis(axis);
            placeChild(*child, axis, pos + inCell);
        }
        pos += childSize + spacing_;
    }
}

}  // namespace engine
