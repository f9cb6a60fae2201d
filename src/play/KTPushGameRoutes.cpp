#include "play/KTPushGameRoutes.h"

#include "board/hud/Timer.h"
#include "engine/core/World.h"
#include "play/GamePlayManager.h"
#include "play/KTInGameMenuController.h"
#include "services/device/PushBehaviour.h"

void KTPushGameRoutes::start() {
    if (KTInGameMenuController* inGame = menu.get())
        inGame->pushDeclined.subscribe(this, &KTPushGameRoutes::OnPushDeclined);
}

void KTPushGameRoutes::CloseGameMenu() {
    KTInGameMenuController* inGame = menu.get();
    if (inGame && inGame->MenuOpen()) inGame->CloseMenu();
}

void KTPushGameRoutes::HidePreview() {
    if (KTInGameMenuController* inGame = menu.get()) inGame->HidePreviewWindow();
}

void KTPushGameRoutes::ShowNewPackDialog() {
    if (KTInGameMenuController* inGame = menu.get()) inGame->OnPushBackDialog();
}

void KTPushGameRoutes::OnPushDeclined() {
    if (PushBehaviour* push = PushBehaviour::Instance(world())) push->WasPushOnGamePlay = false;
    // Closing the pause menu for the question leaves its clock stopped; the player who stays goes
    // on playing, so the clock goes on too. A won puzzle's clock has stopped for good.
    GamePlayManager* play = gamePlay.get();
    if (play && play->GameCompleted()) return;
    if (KTInGameMenuController* inGame = menu.get()) {
        if (inGame->MenuOpen()) return;
        if (Timer* clock = inGame->timer.get()) clock->Resume();
    }
}
