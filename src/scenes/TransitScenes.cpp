// The transit scenes between the menu and a puzzle: a quiet screen with a spinner while the scene
// left behind goes and the next one is added under it.
#include "core/LoadLevel.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "scenes/GameScenes.h"
#include "scenes/TransitCover.h"
#include "scenes/ui/Layout.h"

namespace scenes {

void BuildTransitScene(engine::Scene& scene, const char* target) {
    scene.createObject("Audio Listener").add<engine::AudioListener>();
    ui::Node canvas = ui::Canvas(scene, "Canvas - Transit", theme::kOverlaySortOrder);
    ui::Ground(canvas);
    ui::Spinner(canvas);
    canvas.object().add<TransitCover>().target = LoadLevel::SceneNameFor(target);
    engine::Object& loader = scene.createObject("LoadLevel");
    loader.setTag(LoadLevel::kTag);
    loader.add<LoadLevel>().levelName = target;
}

}  // namespace scenes
