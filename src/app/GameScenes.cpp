#include "app/GameScenes.h"

#include "engine/core/World.h"
#include "engine/ui/WidgetGallery.h"

namespace app {

// Until the game's own scenes come, a run opens on the gallery of every widget, so that the
// frame loop, the driver and the desktop have a real screen to work on.
const char* const kFirstScene = engine::kWidgetGalleryScene;

void InstallGame(engine::World& world) {
    engine::RegisterWidgetGallery(world);
    world.loadScene(kFirstScene);
}

}  // namespace app
