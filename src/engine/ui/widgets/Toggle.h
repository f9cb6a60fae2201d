#pragma once
// Toggle: an on/off switch. A tap flips it and raises onValueChanged with the new value; its
// graphic (a check mark, a knob) shows only while it is on. In a ToggleGroup, turning one on
// turns the others off, and one that is on cannot be tapped off unless the group allows none.
//
// setIsOnWithoutNotify sets the value and its graphic without raising the event: a screen that
// shows a stored setting must not act as if the player had just changed it.
#include "engine/core/Event.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    // What is shown while on. A graphic on an object below the toggle is shown and hidden with
    // its object (and so with whatever else is on it); one on the toggle's own object is enabled
    // and disabled.
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* graphic);

    ToggleGroup* group() const { return group_.get(); }
    // Joins a group (none: leaves it). A toggle that is on when it joins turns the others off.
    void setGroup(ToggleGroup* group);

    void onPointerClick(PointerEvent& event) override;

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = false;
    Handle<Graphic> graphic_;
    Handle<ToggleGroup> group_;
};

}  // namespace engine
