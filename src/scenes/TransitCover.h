#pragma once
// TransitCover: the transit scene's screen, shown only until the scene it leads to is there.
// The transit scene stays open under the menu or the puzzle, so its cover must not stay in view.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace scenes {

class TransitCover : public engine::Component {
  public:
    std::string target;

  protected:
    void awake() override;

  private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadMode mode);
};

}  // namespace scenes
