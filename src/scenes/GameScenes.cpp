/*
 * Ties each scene name to the function that builds the scene, and has the menu, shop, board and
 * play modules add their templates. Nothing is built here: the builders are stored in the World
 * and run when it makes the scene. Scenes that pass through Register also get a MenuNode with
 * their name on the first root.
 */
#include "scenes/GameScenes.h"

#include <functional>
#include <string>

#include "core/KTConstants.h"
#include "core/KTRunContext.h"
#include "core/KTSmallWidgets.h"
#include "core/LoadLevel.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "scenes/devtools/TestComponentsLayout.h"
#include "scenes/menu/MenuTemplates.h"
#include "scenes/puzzle/PuzzleLayout.h"
#include "scenes/puzzle/play/PlayLayout.h"
#include "scenes/shop/ShopTemplates.h"

namespace scenes {

namespace {

// Registers a scene whose first root carries its name, so that a look at the tree in a log or a
// debugger tells which scene an object came from.
void Register(engine::World& world, std::string_view name, std::function<void(engine::Scene&)> build) {
    // The name is copied into a string because the builder runs later, when the viewed text may be
    // gone.
    world.registerScene(std::string(name), [name = std::string(name), build](engine::Scene& scene) {
        build(scene);
        // Runs after build, since the roots do not exist before it; a scene without roots gets no
        // name.
        if (scene.rootCount() > 0) scene.root(0).add<MenuNode>().sceneName = name;
    });
}

}  // namespace

void RegisterGameScenes(engine::World& world, const KTRunContext& context) {
    // Holds the context by reference until the scene is built, which is why the context must
    // outlive the World.
    Register(world, kLoadingScene, [&context](engine::Scene& scene) { BuildLoadingScene(scene, context); });
    Register(world, KTConstants::EMPTY_SCENE,
             [](engine::Scene& scene) { BuildTransitScene(scene, "PuzzleScene"); });
    Register(world, KTConstants::EMPTY_SCENE_1,
             [](engine::Scene& scene) { BuildTransitScene(scene, "MenuScene"); });
    Register(world, KTConstants::MENU_SCENE, [](engine::Scene& scene) { BuildMenuScene(scene); });
    RegisterPopupTemplate(world);
    Register(world, KTConstants::PUZZLE_SCENE, [](engine::Scene& scene) { BuildPuzzleScene(scene); });
    RegisterBoardTemplates(world);
    RegisterPlayTemplates(world);
    menu::RegisterMenuTemplates(world);
    shop::RegisterShopTemplates(world);
    RegisterTestComponentsScene(world, context.resources);
}

}  // namespace scenes
