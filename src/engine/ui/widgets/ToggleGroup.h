#pragma once
// ToggleGroup: keeps at most one of its toggles on (the piece counts, the shop's tabs). Unless it
// allows none, it also keeps one on: when a toggle joins (or comes back into view) and none is on,
// the first member is turned on, and the one that is on cannot be turned off. A member that is
// hidden leaves the group until it is shown again; nothing else is turned on in its place.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool allow);

    // The enabled members that are on; at most one once the group has settled.
    std::vector<Toggle*> activeToggles() const;
    bool anyTogglesOn() const { return !activeToggles().empty(); }
    // Turns every member off, raising their events; with switching off not allowed this leaves
    // the first member on again.
    void setAllTogglesOff();

  private:
    friend class Toggle;
    void add(Toggle& toggle);
    void remove(Toggle& toggle);
    // `toggle` has just come on: every other member goes off.
    void turnedOn(Toggle& toggle, bool notify);
    void ensureValidState();
    std::vector<Toggle*> members() const;

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
