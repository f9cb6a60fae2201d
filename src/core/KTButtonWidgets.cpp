/*
 * Turns pointer events on a control into changed looks, a sound or callbacks. The press looks are
 * sets of objects switched on and off together, so a button returns to rest by showing its normal
 * set again. MenuButton separates the release, which only restores the look, from the click, which
 * also schedules the callbacks. The hover component remembers whether a finger is over it so that
 * being disabled can stand in for a missed exit.
 */
#include "core/KTButtonWidgets.h"

#include "core/GameDirector.h"
#include "core/KTExtensions.h"
#include "engine/core/Object.h"

void KTButtonSoundUGUI::awake() {
    // A source set by the layout is kept; only an empty handle is filled from the button's own
    // object.
    if (!audioSource)
        audioSource = engine::Handle<engine::AudioSource>(
            &KTExtensions::AddMissingComponent<engine::AudioSource>(object()));
}

void KTButtonSoundUGUI::onPointerClick(engine::PointerEvent&) {
    GameDirector* hub = GameDirector::Instance(world());
    engine::AudioSource* source = audioSource.get();
    if (!hub || !source || !hub->gameSettings.sfxEnabled) return;
    // The volume is read at each click, so a changed setting is heard on the next one.
    source->setVolume(hub->gameSettings.sfxVolume);
    source->play();
}

void KTCustomButtonUGUI::start() {
    ShowNormal();
}

void KTCustomButtonUGUI::ShowNormal() {
    KTExtensions::SetActiveSafe(hoverState.get(), false);
    KTExtensions::SetActiveSafe(pressedState.get(), false);
    KTExtensions::SetActiveSafe(normalState.get(), true);
}

void KTCustomButtonUGUI::onPointerDown(engine::PointerEvent&) {
    // The hover look is shown together with the pressed one; ShowNormal takes both off again.
    KTExtensions::SetActiveSafe(hoverState.get(), true);
    KTExtensions::SetActiveSafe(pressedState.get(), true);
    KTExtensions::SetActiveSafe(normalState.get(), false);
}

void KTCustomButtonUGUI::onPointerUp(engine::PointerEvent&) {
    ShowNormal();
}

void KTCustomButtonUGUI::onPointerClick(engine::PointerEvent&) {
    onPress.raise();
}

void MenuButton::Show(bool pressed) {
    KTExtensions::SetActiveSafe(highlight.get(), pressed);
    KTExtensions::SetActiveSafe(WhiteFont.get(), pressed);
    KTExtensions::SetActiveSafe(WhiteIcon.get(), pressed);
    KTExtensions::SetActiveSafe(BlueFont.get(), !pressed);
    KTExtensions::SetActiveSafe(BlueIcon.get(), !pressed);
}

void MenuButton::OnPress(bool isPressed) {
    Show(isPressed);
    // A second tap before the first has run (a quick double tap) runs nothing more: the entry it
    // opens would come twice.
    if (!isPressed && !isInvoking(&MenuButton::RunClick)) invoke(&MenuButton::RunClick, kClickDelaySeconds);
}

void MenuButton::RunClick() {
    onClick.raise();
}

void MenuButton::onPointerDown(engine::PointerEvent&) {
    OnPress(true);
}

// Only the look changes here. Calling OnPress(false) would run the callbacks even for a finger
// lifted beside the button.
void MenuButton::onPointerUp(engine::PointerEvent&) {
    Show(false);
}

// The click comes only when the finger is lifted over the button and no drag began on the way.
void MenuButton::onPointerClick(engine::PointerEvent&) {
    OnPress(false);
}

void ButtonActivationUGUI::onPointerClick(engine::PointerEvent&) {
    // Repeated clicks set the same state again; this is no toggle.
    if (engine::Object* t = target.get()) t->setActive(state);
}

void ChangeStateOnMouseOver::onPointerEnter(engine::PointerEvent&) {
    over_ = true;
    KTExtensions::SetActiveSafe(target.get(), state);
}

void ChangeStateOnMouseOver::onPointerExit(engine::PointerEvent&) {
    Leave();
}

void ChangeStateOnMouseOver::Leave() {
    // Cleared before the target changes, so that if the change disables this component, onDisable
    // does not call Leave again.
    over_ = false;
    KTExtensions::SetActiveSafe(target.get(), !state);
}

void ChangeStateOnMouseOver::onDisable() {
    if (over_) Leave();
}
