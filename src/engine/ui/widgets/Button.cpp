/*
 * Raises onClick for a pointer click through press(), the same gate code callers use.
 */
#include "engine/ui/widgets/Button.h"

namespace engine {

void Button::press() {
    if (isActiveAndEnabled() && isInteractable()) onClick.raise();
}

void Button::onPointerClick(PointerEvent&) {
    press();
}

}  // namespace engine
