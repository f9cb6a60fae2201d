#include "engine/ui/layout/LayoutElement.h"

#include "engine/core/World.h"

namespace engine {

void LayoutElement::setIgnoreLayout(bool ignore) {
    ignoreLayout_ = ignore;
}

void LayoutElement::set(float& field, float value) {
    // Anything below zero means the same "no opinion"; keeping one value for it keeps the
    // signature from changing when nothing did.
    field = value < 0 ? kUnset : value;
}

std::uint64_t LayoutElement::layoutSignature() const {
    return Signature().add(ignoreLayout_).add(min_).add(preferred_).add(flexible_).value();
}

}  // namespace engine
