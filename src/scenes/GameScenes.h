#pragma once
// Every scene and template of the game, registered under its name: the first (loading) scene,
// the transit scenes "Empty" and "Empty 1", the menu scene's shell and the popup template
// "General - Popup". Game code asks for them by name; what stands where and how it looks is here.
namespace engine {
class Scene;
class World;
}  // namespace engine

struct KTRunContext;

namespace scenes {

inline constexpr const char* kLoadingScene = "Loading";

// `context` must outlive the World.
void RegisterGameScenes(engine::World& world, const KTRunContext& context);

// One part each, for the register above and for tests that need only one.
void BuildLoadingScene(engine::Scene& scene, const KTRunContext& context);
void BuildTransitScene(engine::Scene& scene, const char* target);
void BuildMenuScene(engine::Scene& scene);
void RegisterPopupTemplate(engine::World& world);

}  // namespace scenes
