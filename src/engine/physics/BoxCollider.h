#pragma once
// BoxCollider: a box that ray casts hit, standing on its object's transform: `center` and `size`
// are in the object's local units, so the box moves, turns and scales with the object. A size of 0
// along an axis is a flat box (the board's pieces are flat, facing the camera). It is hit only
// while enabled and on an active object, and filtered by its object's layer.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class BoxCollider : public Component {
  public:
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center);
    glm::vec3 size() const { return size_; }
    // Negative sizes count as their magnitude; a size that is not a number is refused and logged.
    void setSize(glm::vec3 size);

  private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
