#pragma once
// BoxCollider2D: a rectangle in its object's local plane (z = 0), centred at `offset`, that the
// 2D casts under a screen point hit. Like BoxCollider it moves with its object, counts only while
// enabled and active, and is filtered by its object's layer. 3D ray casts do not see it.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class BoxCollider2D : public Component {
  public:
    glm::vec2 offset() const { return offset_; }
    void setOffset(glm::vec2 offset);
    glm::vec2 size() const { return size_; }
    // Negative sizes count as their magnitude; a size that is not a number is refused and logged.
    void setSize(glm::vec2 size);

  private:
    glm::vec2 offset_{0.0f};
    glm::vec2 size_{1.0f};
};

}  // namespace engine
