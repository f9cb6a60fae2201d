/*
 * Requests scene loads as components start: LoadLevel adds its target to the open scenes, and
 * SceneChanger asks for the menu, both translating short names through SceneNameFor. The
 * low-memory logger stands apart and relies on the run's register to stay single.
 */
#include "core/LoadLevel.h"

#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTRegistry.h"
#include "engine/core/World.h"
#include "platform/Log.h"

std::string LoadLevel::SceneNameFor(std::string_view name) {
    if (name == kShortMenuScene) return std::string(KTConstants::MENU_SCENE);
    if (name == kShortPuzzleScene) return std::string(KTConstants::PUZZLE_SCENE);
    return std::string(name);
}

void LoadLevel::start() {
    spdlog::info("~~~Load level{}", levelName);
    std::string target = SceneNameFor(levelName);
    // Cleared before the load is requested, so the hub does not carry the previous puzzle's
    // manager into the next scene.
    if (GameDirector* hub = GameDirector::Instance(world())) hub->gamePlayManager.reset();
    world().loadScene(target, engine::LoadMode::Additive);
}

void SceneChanger::start() {
    // The short name is the menu's, as it is for the transit scenes.
    world().loadScene(LoadLevel::SceneNameFor(LoadLevel::kShortMenuScene));
}

void LowMemoryTrigger::awake() {
    // A later copy gets false here and its object is destroyed; the flag keeps that copy from
    // logging.
    isInstance_ = KTClaimOnlyInstance(*this);
}

void LowMemoryTrigger::onLowMemory() {
    if (isInstance_) spdlog::info("~~~ Low memory warning");
}
