#include "scenes/GameScenes.h"

#include "core/KTConstants.h"
#include "core/LoadLevel.h"
#include "engine/core/World.h"

namespace scenes {

void RegisterGameScenes(engine::World& world, const KTRunContext& context) {
    world.registerScene(kLoadingScene,
                        [&context](engine::Scene& scene) { BuildLoadingScene(scene, context); });
    world.registerScene(std::string(KTConstants::EMPTY_SCENE),
                        [](engine::Scene& scene) { BuildTransitScene(scene, "PuzzleScene"); });
    world.registerScene(std::string(KTConstants::EMPTY_SCENE_1),
                        [](engine::Scene& scene) { BuildTransitScene(scene, "MenuScene"); });
    world.registerScene(std::string(KTConstants::MENU_SCENE),
                        [](engine::Scene& scene) { BuildMenuScene(scene); });
    RegisterPopupTemplate(world);
}

}  // namespace scenes
