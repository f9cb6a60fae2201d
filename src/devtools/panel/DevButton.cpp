/*
 * While enabled, listens to the world's taps and passes those inside its own screen rectangle to
 * DevTool as one left or right step of the opening code.
 */
#include "devtools/panel/DevButton.h"

#include "devtools/DevTool.h"
#include "engine/app/GestureInput.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/ScreenView.h"

// The gesture input must exist by now: without it nothing is subscribed until the next enable.
void DevButton::onEnable() {
    if (engine::GestureInput* gestures = engine::GestureInput::of(world()))
        gestures->tap.subscribe(this, &DevButton::OnTap);
}

void DevButton::onDisable() {
    if (engine::GestureInput* gestures = engine::GestureInput::of(world()))
        gestures->tap.unsubscribe(this, &DevButton::OnTap);
}

void DevButton::OnTap(const engine::gesture::Tap& tap) {
    // A double tap is two taps of the code, each reported on its own.
    if (engine::ScreenRectOf(object().transform()).contains(tap.position)) DevButtonClick(left_);
}

void DevButton::DevButtonClick(bool state) {
    // Looked up at each tap; without a DevTool the tap is dropped.
    if (DevTool* tool = DevTool::Instance(world())) tool->DevButtonClick(state);
}
