/*
 * Works out a state from the interactable flag, the canvas groups and the press, and paints it on
 * the target graphic. Setters and pointer handlers end in refreshState(), which calls applyState()
 * only when the state differs from shown_ or applied_ was cleared. lateUpdate() polls as well,
 * since a canvas group's switch is noticed here only by asking.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/core/Object.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Image.h"

namespace engine {

void Selectable::awake() {
    // Without a target named, the widget's own graphic shows its states.
    if (!target_) target_ = object().get<Graphic>();
    applied_ = false;
}

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Otherwise a widget switched off in mid-press would show as pressed when switched on again.
    if (!on) pressed_ = false;
    refreshState();
}

bool Selectable::isInteractable() const {
    return interactable_ && CanvasGroup::interactableAt(object());
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    target_ = graphic;
    // The state may be unchanged, but the new graphic has not been given its look yet.
    applied_ = false;
    refreshState();
}

void Selectable::setLook(const SelectableLook& look) {
    look_ = look;
    applied_ = false;
    refreshState();
}

void Selectable::onPointerDown(PointerEvent&) {
    if (!isInteractable()) return;
    pressed_ = true;
    refreshState();
}

// Interactability is not asked here, so a press ends even if the widget was blocked meanwhile.
void Selectable::onPointerUp(PointerEvent&) {
    pressed_ = false;
    refreshState();
}

void Selectable::onEnable() {
    refreshState();
}

void Selectable::onDisable() {
    pressed_ = false;
    refreshState();
}

void Selectable::lateUpdate() {
    refreshState();
}

SelectionState Selectable::currentState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::refreshState() {
    SelectionState s = currentState();
    if (applied_ && s == shown_) return;
    // Recorded before applyState(), so an override that reads state() gets the new one.
    shown_ = s;
    applied_ = true;
    applyState(s);
}

void Selectable::applyState(SelectionState state) {
    Graphic* g = target_.get();
    if (!g) return;
    switch (look_.transition) {
        case SelectableLook::Transition::None:
            return;
        case SelectableLook::Transition::Tint:
            g->setColor(state == SelectionState::Pressed    ? look_.pressed
                        : state == SelectionState::Disabled ? look_.disabled
                                                            : look_.normal);
            return;
        case SelectableLook::Transition::TextureSwap: {
            auto* image = dynamic_cast<Image*>(g);
            if (!image) return;
            const TexturePtr& own = state == SelectionState::Pressed    ? look_.pressedTexture
                                    : state == SelectionState::Disabled ? look_.disabledTexture
                                                                        : look_.normalTexture;
            image->setTexture(own ? own : look_.normalTexture);
            return;
        }
    }
}

}  // namespace engine
