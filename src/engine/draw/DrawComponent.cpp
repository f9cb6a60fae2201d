/*
 * Touches the world when a component that is active and enabled changes.
 */
#include "engine/draw/DrawComponent.h"

#include "engine/core/World.h"

namespace engine {

void DrawComponent::changed() {
    if (isActiveAndEnabled()) world().touch();
}

}  // namespace engine
