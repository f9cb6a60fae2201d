#pragma once
// KTQuitGameScript: schedules the reminder set each time the game goes to the background, unless
// a social log-in or a pack download runs then. It stands on the hub's object, so it is there
// whenever the game can pause.
#include "engine/core/Component.h"

class KTQuitGameScript : public engine::Component {
  protected:
    void onPause(bool paused) override;
};
