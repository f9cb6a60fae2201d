#pragma once
// ThemedButtonLook: what a theme button does besides the tint of its face: its label dims while
// the button cannot be pressed, and the button sinks a little while a finger holds it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {
class Selectable;
class Text;
}  // namespace engine

namespace ui {

class ThemedButtonLook : public engine::Component {
  public:
    static constexpr float kPressedScale = 0.96f;

    engine::Handle<engine::Selectable> button;
    engine::Handle<engine::Text> label;
    engine::Color labelColor;
    engine::Color labelDisabled;

  protected:
    void lateUpdate() override;

  private:
    int shown_ = -1;
};

}  // namespace ui
