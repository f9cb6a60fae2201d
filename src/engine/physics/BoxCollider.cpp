/*
 * Stores a box's centre and size for the 3D casts; one NaN or infinite component rejects the whole
 * vector and keeps the previous value.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <glm/common.hpp>

#include "engine/core/Object.h"
#include "platform/Log.h"

namespace engine {

namespace {

template <class V>
bool AllFinite(V v) {
    for (int i = 0; i < V::length(); ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

}  // namespace

void BoxCollider::setCenter(glm::vec3 center) {
    if (!AllFinite(center)) {
        spdlog::error("{}: box collider centre is not a number; kept", object().path());
        return;
    }
    center_ = center;
}

void BoxCollider::setSize(glm::vec3 size) {
    if (!AllFinite(size)) {
        spdlog::error("{}: box collider size is not a number; kept", object().path());
        return;
    }
    // The casts reach half the size either side of the centre; a negative size would swap the
    // faces.
    size_ = glm::abs(size);
}

}  // namespace engine
