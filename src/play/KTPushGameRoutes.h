#pragma once
// KTPushGameRoutes: the puzzle's part of a pack deep link. When a notification is opened during a
// puzzle, PushBehaviour asks it to close the pause menu, hide the picture preview and ask the
// player whether to leave for the new pack. It is responsible for the puzzle going on as before
// when the player says "Not now": the notification is spent and the clock runs again, also when
// the notification closed the pause menu that had stopped it. A Yes leaves through the in-game
// menu's own answer, which saves first.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/device/IKTPushRoutes.h"

class GamePlayManager;
class KTInGameMenuController;

class KTPushGameRoutes : public engine::Component, public IKTPushGameRoutes {
  public:
    // --- Scene data. ---
    engine::Handle<KTInGameMenuController> menu;
    engine::Handle<GamePlayManager> gamePlay;

    void CloseGameMenu() override;
    void HidePreview() override;
    void ShowNewPackDialog() override;

  protected:
    void start() override;

  private:
    void OnPushDeclined();
};
