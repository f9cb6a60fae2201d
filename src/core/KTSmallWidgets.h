#pragma once
// Small components of the screens: the spinning activity indicator, a text box that widens to its
// text, an object that shows itself after a delay (and may go again), and a scene marker.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// Turns its image about the axis facing the viewer while enabled: each frame it blends a part
// (frame time x 2.04) of the way toward `indicatorRotationAngle` further on, so -30 degrees turns
// it clockwise at about 61 degrees a second.
class ActivityIndicatorAnimation : public engine::Component {
  public:
    static constexpr float kBlendPerSecond = 2.04f;

    float indicatorRotationAngle = -30;
    engine::Handle<engine::Object> _image;
    engine::Handle<engine::Object> _text;

    void EnableText();

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Routine Spin();
};

// Width of its own text box = charWidth x (characters + 1) + 6; the height stays.
class AdjustWidthWithText : public engine::Component {
  public:
    int charWidth = 0;
    engine::Handle<engine::Text> tv;

    void AdjustWidth();

  protected:
    void awake() override;
};

// Hides its object at first, shows it after delayTime, and destroys it destroyTime later when
// that is above 0.
class SM_destroyThisTimed : public engine::Component {
  public:
    float delayTime = 0;
    float destroyTime = 0;

    void ShowMe();

  protected:
    // Delayed calls keep running while the object is hidden.
    void start() override;

  private:
    void DestroySelf();
};

// A scene's name, kept on an object for whoever reads it; no behaviour.
class MenuNode : public engine::Component {
  public:
    std::string sceneName;
};
