#pragma once
// ProgressHandler: the progress bar of one piece count in the difficulty popup, with its
// "in progress" mark. The popup shows how far the chosen variant got, or clears the bar.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
class Slider;
}  // namespace engine

class ProgressHandler : public engine::Component {
  public:
    engine::Handle<engine::Slider> progressSlider;
    engine::Handle<engine::Object> inProcess;

    // `progress`: the fraction of the puzzle done, 0 to 1.
    void UpdateProgress(float progress);
    void ClearProgress();
};
