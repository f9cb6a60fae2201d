#pragma once
// LoadLevel: the transit scenes' one job. Moving between the menu and a puzzle always passes
// through a small transit scene ("Empty" on the way to a puzzle, "Empty 1" on the way back), so
// that the scene left behind is unloaded before the next one is added. When it starts, it adds
// its target scene to the open ones; the transit scene stays the active scene, which is how the
// screen probe tells that a puzzle runs. Its object is tagged "LoadLevel"; the puzzle removes it.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

class LoadLevel : public engine::Component {
  public:
    static constexpr const char* kTag = "LoadLevel";
    static constexpr std::string_view kShortMenuScene = "MenuScene";
    static constexpr std::string_view kShortPuzzleScene = "PuzzleScene";

    std::string levelName;

    // "MenuScene" and "PuzzleScene" stand for the full scene names; any other name is kept.
    static std::string SceneNameFor(std::string_view name);

  protected:
    void start() override;
};

// SceneChanger: when it starts, it loads the menu in place of the open scenes.
class SceneChanger : public engine::Component {
  protected:
    void start() override;
};

// LowMemoryTrigger: logs the engine's low-memory warnings; it exists once for the run. Nothing is
// freed: textures and clips already go with their last user.
class LowMemoryTrigger : public engine::Component {
  protected:
    void awake() override;
    void onLowMemory() override;

  private:
    bool isInstance_ = false;
};
