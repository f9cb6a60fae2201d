#pragma once
// The game's own switches: an on/off switch that swaps its picture, and the radio groups of the
// difficulty and continue popups, whose choices name themselves by a text value ("42", "R").
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/ui/events/Handlers.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

// An on/off switch that shows one of two pictures. A tap flips it, plays the click sound and
// runs the list for the new value; SetToggleState shows a stored value without running anything.
class ToggleSpriteSwapUGUI : public engine::Component, public engine::PressHandler {
  public:
    engine::TexturePtr ToggleOn;
    engine::TexturePtr ToggleOff;
    engine::Handle<engine::Image> CurrentImage;
    bool ToggleValue = false;
    engine::Event<> uponToggleOn;
    engine::Event<> uponToggleOff;

    void SetToggleState(bool OnOff);
    void onPointerClick(engine::PointerEvent& event) override;

  protected:
    void awake() override;
};

class CustomToggleGroup;

class CustomToggle : public engine::Component, public engine::PressHandler {
  public:
    engine::Handle<CustomToggleGroup> toggleGroup;
    engine::Handle<engine::Object> activeState;
    engine::Handle<engine::Object> deactiveState;
    bool defaultValue = false;
    std::string value;
    bool isDisabled = false;
    bool toggleOn = false;
    bool onlyHideActiveToShowDeactive = false;

    void Toggle(bool on);
    // The click sound, then a flip.
    void Toggle();
    void Start1();
    void onPointerClick(engine::PointerEvent& event) override;
};

class CustomToggleGroup : public engine::Component {
  public:
    std::vector<engine::Handle<CustomToggle>> toggles;
    std::string currentValue;
    // Run after every tap; set by the screen that owns the group.
    engine::Event<> updateView;

    void UpdateGroup(CustomToggle& toggle);
    // Shows currentValue without running updateView.
    void UpdateGroup();
    void AddToggle(CustomToggle& toggle);
};
