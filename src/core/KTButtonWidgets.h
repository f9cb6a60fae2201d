#pragma once
// Small components that give a control its press looks and sounds. Each works alone on its own
// object; what it shows and what it calls are set up by the layout. A callback list is an event
// the layout subscribes methods to, run in order.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/events/Handlers.h"

namespace engine {
class Object;
}

// Plays its object's own sound source on a click, while sound effects are on.
class KTButtonSoundUGUI : public engine::Component, public engine::PressHandler {
  public:
    engine::Handle<engine::AudioSource> audioSource;
    void onPointerClick(engine::PointerEvent& event) override;

  protected:
    void awake() override;
};

// Three looks of a button (normal, hover, pressed) swapped on the press, and a callback list on
// the click.
class KTCustomButtonUGUI : public engine::Component, public engine::PressHandler {
  public:
    engine::Handle<engine::Object> hoverState;
    engine::Handle<engine::Object> normalState;
    engine::Handle<engine::Object> pressedState;
    engine::Event<> onPress;

    void onPointerDown(engine::PointerEvent& event) override;
    void onPointerUp(engine::PointerEvent& event) override;
    void onPointerClick(engine::PointerEvent& event) override;

  protected:
    void start() override;

  private:
    void ShowNormal();
};

// A menu button: white on a highlight while pressed, blue otherwise; its callbacks run a moment
// after the release, so the pressed look is seen before the screen changes. A finger lifted
// beside it, or one that dragged away, only takes the pressed look off.
class MenuButton : public engine::Component, public engine::PressHandler {
  public:
    // The delay has always been this exact single-precision value.
    static constexpr float kClickDelaySeconds = 0.1271721f;

    engine::Handle<engine::Object> highlight;
    engine::Handle<engine::Object> WhiteFont;
    engine::Handle<engine::Object> WhiteIcon;
    engine::Handle<engine::Object> BlueFont;
    engine::Handle<engine::Object> BlueIcon;
    engine::Event<> onClick;

    void OnPress(bool isPressed);
    void onPointerDown(engine::PointerEvent& event) override;
    void onPointerUp(engine::PointerEvent& event) override;
    void onPointerClick(engine::PointerEvent& event) override;

  private:
    void Show(bool pressed);
    void RunClick();
};

// Shows (state true) or hides its target on a click.
class ButtonActivationUGUI : public engine::Component, public engine::PressHandler {
  public:
    engine::Handle<engine::Object> target;
    bool state = true;
    void onPointerClick(engine::PointerEvent& event) override;
};

// Shows (state true) or hides its target while a finger is over the control, and the opposite
// once it has left. A control hidden under the finger (a button that hides itself when tapped)
// hears of no exit, so hiding it counts as the finger leaving.
class ChangeStateOnMouseOver : public engine::Component, public engine::HoverHandler {
  public:
    engine::Handle<engine::Object> target;
    bool state = false;
    void onPointerEnter(engine::PointerEvent& event) override;
    void onPointerExit(engine::PointerEvent& event) override;

  protected:
    void onDisable() override;

  private:
    void Leave();
    bool over_ = false;
};
