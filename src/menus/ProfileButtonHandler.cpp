/*
 * Shows, hides and blocks the profile button through one handle, doing nothing when the handle is
 * empty. Visibility and response are separate states.
 */
#include "menus/ProfileButtonHandler.h"

#include "engine/core/Object.h"
#include "engine/ui/widgets/Button.h"

namespace {

void SetResponsive(engine::Object* button, bool on) {
    if (!button) return;
    if (auto* b = button->get<engine::Button>()) b->setInteractable(on);
}

}  // namespace

void ProfileButtonHandler::EnableProfileButton() {
    if (engine::Object* button = ProfileButton.get()) button->setActive(true);
}

void ProfileButtonHandler::DisableProfileButton() {
    if (engine::Object* button = ProfileButton.get()) button->setActive(false);
}

void ProfileButtonHandler::DeactiveProfileButton() {
    // Showing comes first, so a hidden button appears but stays unresponsive;
    // ActivateProfileButton restores only the response.
    EnableProfileButton();
    SetResponsive(ProfileButton.get(), false);
}

void ProfileButtonHandler::ActivateProfileButton() {
    SetResponsive(ProfileButton.get(), true);
}
