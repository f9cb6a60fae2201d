/*
 * Sets the object's canvas group, added when absent, to full or zero alpha by testing the watched
 * object's local x scale against the minimum.
 */
#include "scenes/ui/ShownWhileLarge.h"

#include "engine/core/Object.h"
#include "engine/draw/CanvasGroup.h"

namespace ui {

void ShownWhileLarge::awake() {
    group_ = object().get<engine::CanvasGroup>();
    if (!group_) group_ = &object().add<engine::CanvasGroup>();
}

void ShownWhileLarge::lateUpdate() {
    const engine::Object* o = watched.get();
    if (!o || !group_) return;
    group_->setAlpha(o->transform().localScale().x >= minimumScale ? 1.0f : 0.0f);
}

}  // namespace ui
