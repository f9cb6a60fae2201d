#pragma once
// FbTestButton: a developer scene's button that shows the game-ending menu at once. It stays on
// screen only while the scene is set for testing.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class FbTestButton : public engine::Component {
  public:
    bool isTesting = true;
    // The menu the button shows, set by the scene.
    engine::Handle<engine::Object> GameEndingMenu;

    void ShowGameEnding();

  protected:
    void start() override;
};
