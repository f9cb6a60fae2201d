#pragma once
// Selectable: the base of every widget the player presses: whether it takes input now, the state
// it shows (normal, pressed, disabled) and the look of each state on its target graphic.
//
// A widget takes input when it is interactable and no canvas group above it says otherwise. The
// look is a tint of the target graphic or a swap of its picture (the target must then be an
// Image); the theme chooses which, and the colours or pictures. The state is shown whenever it
// changes, also when a canvas group above the widget switches, and only then.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/events/Handlers.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Pressed, Disabled };

struct SelectableLook {
    enum class Transition { None, Tint, TextureSwap };
    Transition transition = Transition::Tint;
    Color normal = colors::kWhite;
    Color pressed{200, 200, 200, 255};
    Color disabled{200, 200, 200, 128};
    // A state without a picture of its own shows the normal one.
    TexturePtr normalTexture;
    TexturePtr pressedTexture;
    TexturePtr disabledTexture;
};

class Selectable : public Component, public PressHandler {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable, and allowed by every canvas group above.
    bool isInteractable() const;

    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* graphic);
    const SelectableLook& look() const { return look_; }
    void setLook(const SelectableLook& look);

    SelectionState state() const { return shown_; }
    bool isPressed() const { return pressed_; }

    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    // Shows the state the widget is in now, if it differs from the one shown.
    void refreshState();
    virtual void applyState(SelectionState state);

  private:
    SelectionState currentState() const;

    bool interactable_ = true;
    bool pressed_ = false;
    Handle<Graphic> target_;
    SelectableLook look_;
    SelectionState shown_ = SelectionState::Normal;
    bool applied_ = false;  // nothing shown yet: the first refresh shows whatever the state is
};

}  // namespace engine
