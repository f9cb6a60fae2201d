#pragma once
// KTTestScript: a developer scene's pointer that turns every frame about its forward (z) axis so
// that its up direction points at a target object.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class KTTestScript : public engine::Component {
  public:
    // The object to point at, set by the scene.
    engine::Handle<engine::Object> _origPos;

    // The turn in degrees about z that points the up direction from `own` at `target`.
    static float FacingAngle(glm::vec2 own, glm::vec2 target);

  protected:
    void update() override;
};
