/*
 * Holds handles to its toggles and switches the others off when one comes on. A toggle joins with
 * add(), then reports through turnedOn() if it is on, then calls ensureValidState(); add() comes
 * first because the other two see only listed members.
 */
#include "engine/ui/widgets/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/widgets/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::members() const {
    std::vector<Toggle*> out;
    for (const Handle<Toggle>& t : toggles_)
        if (Toggle* toggle = t.get()) out.push_back(toggle);
    return out;
}

void ToggleGroup::add(Toggle& toggle) {
    std::erase_if(toggles_, [](const Handle<Toggle>& t) { return !t; });
    for (const Handle<Toggle>& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::remove(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t.get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : members())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::turnedOn(Toggle& toggle, bool notify) {
    for (Toggle* t : members()) {
        if (t == &toggle || !t->isOn()) continue;
        // Written directly, since Toggle::set() refuses to turn a toggle off in a group that must
        // keep one on.
        t->isOn_ = false;
        t->showGraphic();
        if (notify) t->onValueChanged.raise(false);
    }
}

void ToggleGroup::ensureValidState() {
    if (allowSwitchOff_ || anyTogglesOn()) return;
    std::vector<Toggle*> all = members();
    // This goes through Toggle::set(), so the chosen member raises its event as well.
    if (!all.empty()) all.front()->setIsOn(true);
}

void ToggleGroup::setAllowSwitchOff(bool allow) {
    allowSwitchOff_ = allow;
    ensureValidState();
}

void ToggleGroup::setAllTogglesOff() {
    for (Toggle* t : members()) {
        if (!t->isOn()) continue;
        t->isOn_ = false;
        t->showGraphic();
        t->onValueChanged.raise(false);
    }
    ensureValidState();
}

}  // namespace engine
