#pragma once
// DevButton: one of the developer panel's two invisible opening buttons, a rectangle of the
// screen that counts taps for the opening code. It draws nothing and is no target of any touch:
// it only watches the taps the gesture recognizer reports, so a tap on the game's own controls
// under it does what it always does, and the code is counted beside it.
#include "engine/core/Component.h"

namespace engine::gesture {
struct Tap;
}

class DevButton : public engine::Component {
  public:
    // The left button passes true to DevTool::DevButtonClick, the right one false.
    explicit DevButton(bool left) : left_(left) {}

    bool Left() const { return left_; }
    void DevButtonClick(bool state);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void OnTap(const engine::gesture::Tap& tap);

    bool left_;
};
