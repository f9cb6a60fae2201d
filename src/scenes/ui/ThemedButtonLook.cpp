/*
 * Follows a button's selection state and, when it changes, sets the label's colour and the scale
 * of its own object.
 */
#include "scenes/ui/ThemedButtonLook.h"

#include "engine/core/Object.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Selectable.h"

namespace ui {

void ThemedButtonLook::lateUpdate() {
    engine::Selectable* b = button.get();
    if (!b) return;
    int state = static_cast<int>(b->state());
    // Colours assigned while the state stays the same therefore show only at the next change of
    // state.
    if (state == shown_) return;
    shown_ = state;
    bool disabled = b->state() == engine::SelectionState::Disabled;
    if (engine::Text* text = label.get()) text->setColor(disabled ? labelDisabled : labelColor);
    float scale = b->state() == engine::SelectionState::Pressed ? kPressedScale : 1.0f;
    object().transform().setLocalScale(glm::vec3(scale, scale, 1));
}

}  // namespace ui
