/*
 * Sets the object's size along each axis whose fit is not Unconstrained, from the minimum or
 * preferred size LayoutRebuilder reports for that same object.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/core/Object.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine {

void ContentSizeFitter::awake() {
    object().transform().makeRect();
}

void ContentSizeFitter::lateUpdate() {
    LayoutRebuilder::maintain(*this, object());
}

void ContentSizeFitter::setLayout(Axis axis) {
    Fit fit = fit_[static_cast<int>(axis)];
    if (fit == Fit::Unconstrained) return;
    float size = fit == Fit::MinSize ? LayoutRebuilder::minSize(object(), axis)
                                     : LayoutRebuilder::preferredSize(object(), axis);
    Transform& t = object().transform();
    // An equal size is not written again, so a settled layout leaves the transform untouched.
    if (t.size()[static_cast<int>(axis)] != size) t.setSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
