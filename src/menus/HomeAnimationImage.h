#pragma once
// HomeAnimationImage: a panned picture of the home slideshow remembers where it stands when the
// scene starts, so that every pan begins from there, and hides until the slideshow shows it.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class HomeAnimationImage : public engine::Component {
  public:
    glm::vec3 initialPosition{0.0f};

  protected:
    void start() override;
};
