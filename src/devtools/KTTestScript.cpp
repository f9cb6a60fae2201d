#include "devtools/KTTestScript.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"

float KTTestScript::FacingAngle(glm::vec2 own, glm::vec2 target) {
    // atan2 measures from the x axis; the up direction is a quarter turn on from it.
    return glm::degrees(std::atan2(target.y - own.y, target.x - own.x)) - 90.0f;
}

void KTTestScript::update() {
    const engine::Object* target = _origPos.get();
    if (!target) return;
    const glm::vec3 own = transform().worldPosition();
    const glm::vec3 at = target->transform().worldPosition();
    const float angle = FacingAngle({own.x, own.y}, {at.x, at.y});
    transform().setWorldRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
}
