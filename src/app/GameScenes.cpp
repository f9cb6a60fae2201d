/*
 * Chooses what a fresh World starts with: the game when a run is given, otherwise the widget
 * gallery, which needs none.
 */
#include "app/GameScenes.h"

#include "app/GameRun.h"
#include "engine/core/World.h"
#include "engine/ui/WidgetGallery.h"
#include "scenes/GameScenes.h"

namespace app {

const char* const kFirstScene = scenes::kLoadingScene;

void InstallGame(engine::World& world, GameRun* run) {
    if (run) {
        run->Install(world);
        return;
    }
    engine::RegisterWidgetGallery(world);
    world.loadScene(engine::kWidgetGalleryScene);
}

}  // namespace app
