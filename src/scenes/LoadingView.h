#pragma once
// LoadingView: the loading screen's moving parts. Its bar follows the start-up steps smoothly (it
// never jumps back, and it creeps on while a step waits, so a slow backend still shows life), and
// the line under it says what the game is doing.
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class KTLoadingSceneController;

namespace scenes {

class LoadingView : public engine::Component {
  public:
    // What each step is doing, in the player's words.
    static constexpr std::array<std::string_view, 5> kStepLines = {
        "Checking for updates", "Fetching the picture packs", "Finding your collection",
        "Laying out the pieces", "Opening the table"};
    // The bar closes this share of the gap to where it is going each second.
    static constexpr float kFollowPerSecond = 5;
    // While a step waits, the bar creeps toward the next one by this share a second, never more
    // than most of the way.
    static constexpr float kCreepPerSecond = 0.16f;
    static constexpr float kCreepLimit = 0.8f;

    engine::Handle<KTLoadingSceneController> controller;
    engine::Handle<engine::Object> bar;
    engine::Handle<engine::Text> status;

    float Shown() const { return shown_; }

  protected:
    void update() override;

  private:
    float shown_ = 0;
    float creep_ = 0;
    int step_ = -1;
};

}  // namespace scenes
