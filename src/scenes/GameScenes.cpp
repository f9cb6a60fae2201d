#include "scenes/GameScenes.h"

#include "core/KTConstants.h"
#include "core/LoadLevel.h"
#include "engine/core/World.h"
#include "scenes/menu/MenuTemplates.h"
#include "scenes/puzzle/PuzzleLayout.h"
#include "scenes/puzzle/play/PlayLayout.h"
#include "scenes/shop/ShopTemplates.h"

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
    world.registerScene(std::string(KTConstants::PUZZLE_SCENE),
                        [](engine::Scene& scene) { BuildPuzzleScene(scene); });
    RegisterBoardTemplates(world);
    RegisterPlayTemplates(world);
    menu::RegisterMenuTemplates(world);
    shop::RegisterShopTemplates(world);
}

}  // namespace scenes
