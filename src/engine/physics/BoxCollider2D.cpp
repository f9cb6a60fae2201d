/*
 * Stores the rectangle that screen-point casts test, leaving the old value in place when either
 * component is NaN or infinite.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <glm/common.hpp>

#include "engine/core/Object.h"
#include "platform/Log.h"

namespace engine {

void BoxCollider2D::setOffset(glm::vec2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        spdlog::error("{}: 2D collider offset is not a number; kept", object().path());
        return;
    }
    offset_ = offset;
}

void BoxCollider2D::setSize(glm::vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
        spdlog::error("{}: 2D collider size is not a number; kept", object().path());
        return;
    }
    // The cast compares distances with half the size, so a negative size could never be hit.
    size_ = glm::abs(size);
}

}  // namespace engine
