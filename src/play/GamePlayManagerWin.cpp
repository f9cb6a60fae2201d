// GamePlayManager: the snap order after every drop and turn, the completion and the win sequence,
// the tray drop test and the landing of a collected piece.
#include <cmath>
#include <exception>

#include "board/Board.h"
#include "board/hud/Timer.h"
#include "board/pieces/Tile.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTHubServices.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "platform/Log.h"
#include "play/GamePlayManager.h"
#include "play/KTInGameMenuController.h"
#include "play/KTPuzzleStatesModel.h"
#include "play/PinchZoomTutorial.h"
#include "services/KTAmplitude.h"
#include "services/SoundFxManager.h"

namespace {

// The two glows of a win: the first at the completion, the second as the screen comes.
constexpr float kFirstGlowTime = 0.2f;
constexpr float kFirstGlowReset = 0.4f;
constexpr float kFirstGlowTop = 1;
constexpr float kSecondGlowTime = 0.1f;
constexpr float kSecondGlowReset = 0.2f;
constexpr float kSecondGlowTop = 0.8f;
constexpr float kGlowNormal = 0.5f;
// Half a board unit: less is the same place.
constexpr float kPositionTolerance = 0.5f;
// A collected piece waits out of sight until its tray cell shows it.
constexpr float kOutOfSight = 500;

}  // namespace

void GamePlayManager::OnTileSnapped(engine::Object& piece) {
    Board* board = _board.get();
    if (!board) return;
    spdlog::debug("puzzle: piece {} dropped", piece.name());
    board->SettleDroppedGroup(piece);
    try {
        CheckWinScenario(piece);
    } catch (const std::exception& error) {
        spdlog::info("Check Win Scenario Issue : {}", error.what());
    }
}

void GamePlayManager::CheckWinScenario(engine::Object& piece) {
    Board* board = _board.get();
    if (!board) return;
    engine::Object* considered = &piece;
    if (!_isGameCompleted && board->IsCompleted()) {
        Tile* first = board->TileById(0);
        if (!first) throw std::runtime_error("the completed board has no piece 0");
        const glm::vec3 target{static_cast<float>(board->pieceHorizontalDistance / 2),
                               static_cast<float>(board->pieceVerticalDistance / 2), 0};
        const glm::vec3 at = first->object().transform().localPosition();
        considered = &first->object();
        // Positions are whole board units; what a parent's turn or scale leaves behind in the last
        // digits is no move.
        if (std::fabs(at.x - target.x) >= kPositionTolerance ||
            std::fabs(at.y - target.y) >= kPositionTolerance) {
            board->SelectGroup(first->object());
            snapTime = kCompletionMoveSeconds;
            engine::tween(first->object()).moveLocal(target, snapTime).ease(engine::Ease::OutQuad);
            // By the clock, not by the move's end: a re-sort of the board may stop the move early.
            invoke(&GamePlayManager::FinishGameActivities, snapTime);
        } else {
            FinishGameActivities();
        }
    }
    GameDirector* hub = Hub();
    if (!hub || !hub->shadowsSupported) return;
    engine::Object* group = considered->parent();
    if (!group) return;
    // The resting shadows stand by their pieces; those of a completion move are placed before it.
    for (Tile* tile : group->getAllInChildren<Tile>(true)) {
        if (engine::Object* shadow = tile->shadowRef.get())
            shadow->transform().setLocalPosition(tile->object().transform().localPosition() + tile->offset);
    }
}

void GamePlayManager::FinishGameActivities() {
    if (_isGameCompleted) return;
    GameDirector* hub = Hub();
    Board* board = _board.get();
    if (!hub || !board) return;
    if (Tile* first = board->TileById(0)) board->UnselectGroup(first->object());
    _isGameCompleted = true;
    hub->Constants().IS_WON = true;

    // The clock stops at the win, so that the completion card shows the time that is saved.
    if (Timer* clock = timer.get()) clock->StopTimer();
    float timeSpent = SecondsForSave();
    if (timeSpent == 0) timeSpent = kNoTimeSpent;
    const play::KTPuzzleStatesModel::KTPuzzleCompleted completed{variant_.type, hub->currentPuzzleID,
                                                                 timeSpent, variant_.rotationEnabled};
    if (hub->puzzleStates) hub->puzzleStates->MarkAsCompleted(completed, hub->currentPuzzleID);
    // And on disk at once, not at the next autosave up to a minute later: a game killed on the
    // completion card keeps its win.
    if (IKTGameStateStore* store = hub->GameStateManager()) store->SavePuzzleStates();

    // The pinch hint has nothing left to teach on a finished picture: it ends as at a pinch.
    if (PinchZoomTutorial* tutorial = TutorialScript.get(); tutorial && tutorial->Running())
        tutorial->DeactiveTutorial();
    board->ShowGlowOnTiles(kFirstGlowTime, kFirstGlowReset, kFirstGlowTop, kGlowNormal);
    invoke(&GamePlayManager::ShowCongratulationsScreen, kCongratulationsDelay);
    if (KTInGameMenuController* menu = inGameMenu.get()) menu->DisableInGameMenu();
    KTAmplitude::PuzzleCompletedEvent(world(), hub->puzzleImageSubcatName, hub->puzzleImageName,
                                      play::NameOf(variant_.type), variant_.rotationEnabled);
}

void GamePlayManager::ShowCongratulationsScreen() {
    if (engine::Object* music = world().find(kMusicObjectName)) {
        if (auto* volume = music->get<engine::VolumeControl>()) {
            if (!musicVolume_) musicVolume_ = volume->volume();
            engine::tween(*music).volume(0, kMusicFadeSeconds);
        }
    }
    if (GameDirector* hub = Hub())
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayPuzzleCompletion1();
    if (engine::Object* effect = ParticleEffect.get()) {
        effect->setActive(true);
        if (auto* particles = effect->get<engine::ParticleSystem>()) particles->play();
    }
    invoke(&GamePlayManager::WinnerScreen, kSecondGlowDelay);
}

void GamePlayManager::WinnerScreen() {
    if (Board* board = _board.get())
        board->ShowGlowOnTiles(kSecondGlowTime, kSecondGlowReset, kSecondGlowTop, kGlowNormal);
    invoke(&GamePlayManager::WinnerScreenAfterSecondGlow, kWinnerScreenDelay);
}

void GamePlayManager::WinnerScreenAfterSecondGlow() {
    if (engine::Object* screen = winnerScreen.get()) screen->setActive(true);
}

bool GamePlayManager::IsDroppedOnInventory(glm::vec2 screenPoint) {
    engine::Camera* camera = inventoryCamera.get();
    if (!camera) return false;
    for (const engine::RaycastHit& hit : engine::RaycastAll(world(), camera->screenPointToRay(screenPoint),
                                                            engine::kUnlimited, inventoryMask))
        if (hit.object && hit.object->compareTag(kBlockerTag)) return true;
    return false;
}

void GamePlayManager::TileCollected(Tile& tile) {
    Board* board = _board.get();
    if (!board) return;
    engine::Transform& t = tile.object().transform();
    glm::vec3 p = t.localPosition();
    t.setLocalPosition({p.x + kOutOfSight, p.y + kOutOfSight, p.z});
    // The piece has counted as in the tray since it took off; now its cell shows it.
    board->ReturnToTray(tile);
    t.setLocalScale(glm::vec3(1));
}
