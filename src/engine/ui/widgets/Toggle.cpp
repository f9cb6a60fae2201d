#include "engine/ui/widgets/Toggle.h"

#include "engine/core/Object.h"
#include "engine/draw/Graphic.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace engine {

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    showGraphic();
}

void Toggle::showGraphic() {
    Graphic* g = graphic_.get();
    if (!g) return;
    // A graphic on an object of its own goes with everything on it (a knob and its dot); one on
    // the toggle's own object can only be switched itself.
    Object& o = g->object();
    if (&o != &object() && o.isChildOf(object())) {
        if (o.activeSelf() != isOn_) o.setActive(isOn_);
    } else if (g->enabled() != isOn_) {
        g->setEnabled(isOn_);
    }
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_.get()) old->remove(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->add(*this);
        if (isOn_) group->turnedOn(*this, true);
        group->ensureValidState();
    }
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) {
        showGraphic();
        return;
    }
    ToggleGroup* g = isActiveAndEnabled() ? group_.get() : nullptr;
    // In a group that must keep one on, the one that is on stays on.
    if (!on && g && !g->allowSwitchOff()) return;
    isOn_ = on;
    showGraphic();
    if (on && g) g->turnedOn(*this, notify);
    if (notify) onValueChanged.raise(isOn_);
}

void Toggle::onPointerClick(PointerEvent&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    showGraphic();
    if (ToggleGroup* g = group_.get()) {
        g->add(*this);
        if (isOn_) g->turnedOn(*this, true);
        g->ensureValidState();
    }
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (ToggleGroup* g = group_.get()) g->remove(*this);
}

void Toggle::onDestroy() {
    if (ToggleGroup* g = group_.get()) g->remove(*this);
}

}  // namespace engine
