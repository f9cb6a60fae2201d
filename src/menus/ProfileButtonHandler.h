#pragma once
// ProfileButtonHandler: the menu's profile button in the header. The screens show it, hide it,
// and make it unresponsive while something else must have the player's attention.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
}

class ProfileButtonHandler : public engine::Component {
  public:
    engine::Handle<engine::Object> ProfileButton;

    void EnableProfileButton();
    void DisableProfileButton();
    // Shown, but taking no taps.
    void DeactiveProfileButton();
    void ActivateProfileButton();
};
