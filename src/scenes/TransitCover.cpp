/*
 * Hides its object once a scene named target loads; target is read then, so it can be set after
 * awake.
 */
#include "scenes/TransitCover.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace scenes {

void TransitCover::awake() {
    world().sceneLoaded.subscribe(this, &TransitCover::OnSceneLoaded);
}

void TransitCover::OnSceneLoaded(engine::Scene& scene, engine::LoadMode) {
    if (scene.name() == target) object().setActive(false);
}

}  // namespace scenes
