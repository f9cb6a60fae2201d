/*
 * Converts the record's stored screen positions to a rectangle's units through ScreenToLocalPoint,
 * anew on each call since nothing is cached.
 */
#include "engine/ui/events/PointerEvent.h"

#include "engine/draw/ScreenView.h"

namespace engine {

std::optional<glm::vec2> PointerEvent::localPosition(const Transform& transform) const {
    return ScreenToLocalPoint(transform, position);
}

std::optional<glm::vec2> PointerEvent::localPressPosition(const Transform& transform) const {
    return ScreenToLocalPoint(transform, pressPosition);
}

}  // namespace engine
