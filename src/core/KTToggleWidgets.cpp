/*
 * Handles taps on the picture switch and on the radio choices. The switch changes its own state
 * and raises its own events, while a CustomToggle hands the tap to its group, which sets the
 * toggles and then raises updateView. Click sounds go through the hub and are skipped when it or
 * its sound manager is missing.
 */
#include "core/KTToggleWidgets.h"

#include "core/GameDirector.h"
#include "core/KTExtensions.h"
#include "engine/core/Object.h"
#include "engine/draw/Image.h"
#include "services/SoundFxManager.h"

namespace {

void PlayClick(engine::World& world) {
    if (GameDirector* hub = GameDirector::Instance(world)) {
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayGeneralSound();
    }
}

}  // namespace

void ToggleSpriteSwapUGUI::awake() {
    if (!CurrentImage) CurrentImage = engine::Handle<engine::Image>(object().get<engine::Image>());
}

void ToggleSpriteSwapUGUI::SetToggleState(bool OnOff) {
    ToggleValue = OnOff;
    if (engine::Image* image = CurrentImage.get()) image->setTexture(OnOff ? ToggleOn : ToggleOff);
}

void ToggleSpriteSwapUGUI::onPointerClick(engine::PointerEvent&) {
    // The value and picture change before the events are raised, so a listener that reads
    // ToggleValue sees the new state.
    SetToggleState(!ToggleValue);
    PlayClick(world());
    if (ToggleValue) {
        uponToggleOn.raise();
    } else {
        uponToggleOff.raise();
    }
}

void CustomToggle::Toggle(bool on) {
    toggleOn = on;
    if (on) {
        KTExtensions::SetActiveSafe(activeState.get(), true);
        // With onlyHideActiveToShowDeactive set, deactiveState stays shown in both states and only
        // activeState comes and goes.
        KTExtensions::SetActiveSafe(deactiveState.get(), onlyHideActiveToShowDeactive);
    } else {
        KTExtensions::SetActiveSafe(activeState.get(), false);
        KTExtensions::SetActiveSafe(deactiveState.get(), true);
    }
}

void CustomToggle::Toggle() {
    PlayClick(world());
    Toggle(!toggleOn);
}

void CustomToggle::Start1() {
    Toggle(defaultValue);
    if (defaultValue && toggleGroup) toggleGroup->UpdateGroup(*this);
}

void CustomToggle::onPointerClick(engine::PointerEvent&) {
    if (isDisabled) return;
    // The tap does not set toggleOn here; without a group the toggle keeps its state and only the
    // click is heard.
    if (toggleGroup) toggleGroup->UpdateGroup(*this);
    PlayClick(world());
}

void CustomToggleGroup::UpdateGroup(CustomToggle& toggle) {
    // A group of one works as an on/off switch: it flips, and currentValue stays as it was.
    if (toggles.size() == 1) {
        toggle.Toggle();
    } else {
        // All go off before the tapped one goes on, so tapping the current choice again leaves it
        // on. Tapping the choice "42" makes currentValue "42".
        for (auto& t : toggles)
            if (t) t->Toggle(false);
        toggle.Toggle(true);
        currentValue = toggle.value;
    }
    // Raised last, so that listeners read the new currentValue.
    updateView.raise();
}

void CustomToggleGroup::UpdateGroup() {
    if (toggles.size() == 1) {
        if (toggles.front()) toggles.front()->Toggle();
        return;
    }
    // The reverse of a tap: the stored value picks the toggle. A value that no toggle carries
    // turns them all off.
    for (auto& t : toggles)
        if (t) t->Toggle(t->value == currentValue);
}

void CustomToggleGroup::AddToggle(CustomToggle& toggle) {
    toggles.emplace_back(&toggle);
}
