// GamePlayManager: set-up, the restore of a continued game, the opening zoom, the saves, the back
// key, the restart and the ways out.
#include "play/GamePlayManager.h"

#include "board/Board.h"
#include "board/hud/Timer.h"
#include "board/tray/FBListViewController.h"
#include "board/view/KTInputManager.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "devtools/DevTool.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "platform/Log.h"
#include "play/GameStateManager.h"
#include "play/KTBackgrounds.h"
#include "play/KTInGameMenuController.h"
#include "play/KTPuzzleStatesModel.h"
#include "play/PinchZoomTutorial.h"
#include "play/PowerUpManager.h"
#include "play/TipsController.h"
#include "services/KTAmplitude.h"
#include "services/SoundFxManager.h"

GameDirector* GamePlayManager::Hub() const {
    return GameDirector::Instance(world());
}

// Null until InitializeBoard has made the board, and again once the board object is destroyed, so
// callers test it each time.
Board* GamePlayManager::GetBoard() const {
    return _board.get();
}

// Looked up on this same object at the first call and kept as a handle. The call in awake fills
// that handle early, because the const PowerUpAnimationCompleted reads the handle alone and can't
// look the component up.
PowerUpManager* GamePlayManager::GetPowerUpManager() {
    if (!_powerUpManager) _powerUpManager = engine::Handle<PowerUpManager>(object().get<PowerUpManager>());
    return _powerUpManager.get();
}

// The result must match the name of a board template exactly: 100 pieces in standard quality would
// ask for "Puzzle100_SD". A name with no template leaves the puzzle without a board, which
// InitializeBoard logs.
std::string GamePlayManager::BoardTemplateName(play::KTPuzzleType type, bool highResolution) {
    return "Puzzle" + std::to_string(play::PieceCountOf(type)) + "_" + (highResolution ? "HD" : "SD");
}

// Prepares everything start needs: the variant, the record, the board and the picture. The order
// matters, since the board template is chosen from the variant and the quality read just before
// it.
void GamePlayManager::awake() {
    isGameLoaded = false;
    GameDirector* hub = Hub();
    if (!hub) {
        spdlog::error("puzzle: no hub, so no puzzle to play");
        return;
    }
    hub->gamePlayManager = engine::Handle<GamePlayManager>(this);
    GetPowerUpManager();
    hub->isBackButtonEnabled = false;
    // The variant is copied once here; the rest of this class works from the copy and not from the
    // hub's fields.
    variant_ = GameStateManager::CurrentVariant(*hub);
    highResolution_ = hub->IsHDDevice();

    FindOrMakeRecord();
    // Has to be asked before UpdateProgress below, which puts the variant in progress itself;
    // asked afterwards, every new game would look like a continued one.
    _loadFromPreviousState =
        progressModel->IsPuzzleInProgress(variant_.type, variant_.rotationEnabled, variant_.timerEnabled);
    // The variant is in progress from now on; nothing is written until the first save.
    if (!_loadFromPreviousState)
        progressModel->UpdateProgress(variant_.type, variant_.rotationEnabled, variant_.timerEnabled);

    InitializeBoard();
    if (Board* board = _board.get(); board && hub->DebugEnabled && DebugGrid) DebugGrid->setActive(true);

    // The texture goes on now because start hands this image's texture to the board for cutting.
    if (engine::Image* image = referenceImage.get()) {
        const platform::DataDir* folder = hub->Context().dataDir;
        if (folder) image->setTexture(Utility::RetriveImageTextureHQ(*folder, hub->puzzleImagePath));
    }
}

// Leaves progressModel set in either case. Needs a live hub, which both callers check first.
void GamePlayManager::FindOrMakeRecord() {
    GameDirector* hub = Hub();
    if (!hub->puzzleStates) {
        GameStateManager* saved = hub->Service<GameStateManager>();
        // With no GameStateManager service the list starts empty, so the picture counts as never
        // played.
        hub->puzzleStates = std::make_shared<play::KTPuzzleStatesModel>(saved ? saved->GetPuzzleStatesModel()
                                                                              : play::KTPuzzleStatesModel());
    }
    progressModel = hub->puzzleStates->GetProgressModel(hub->currentPuzzleID);
    if (!progressModel) {
        progressModel = std::make_shared<play::KTProgressModel>(hub->currentPuzzleID);
        // The list and this class share one record object, so progress made through progressModel
        // is in the list the next time it is saved.
        hub->puzzleStates->puzzles.push_back(progressModel);
    }
}

// Makes the board from its template under the play area, or under this object's first child when
// no play area is set. On failure _board stays empty, and the methods that use the board then skip
// it or return.
void GamePlayManager::InitializeBoard() {
    engine::Object* area = playArea.get();
    if (!area) area = object().childCount() > 0 ? &object().child(0) : nullptr;
    const std::string name = BoardTemplateName(variant_.type, highResolution_);
    engine::Object* boardObject = area ? world().instantiate(name, area) : nullptr;
    Board* board = boardObject ? boardObject->get<Board>() : nullptr;
    if (!board) {
        spdlog::error("puzzle: the board template {} could not be made", name);
        return;
    }
    engine::Transform& t = boardObject->transform();
    // The offset is scaled along with the board: an offset of 40 by -20 with a scale factor of 0.5
    // places it at 20, -10.
    t.setLocalPosition(
        {board->playAreaOffset.x * board->scaleFactor, board->playAreaOffset.y * board->scaleFactor, 0});
    t.setLocalRotation({1, 0, 0, 0});
    t.setLocalScale(glm::vec3(1));
    boardObject->setAsLastSibling();
    // The host is set before start calls MapTiles, since the board reports back through it.
    board->SetHost(*this);
    _boardTiles = boardObject->handle();
    _board = engine::Handle<Board>(board);
}

// Shows the loading tip and has the picture cut into pieces. The game itself begins in
// OnMappingComplete, which hides the tip again.
void GamePlayManager::start() {
    if (engine::Object* loader = world().findWithTag(kLoadLevelTag)) loader->destroy();
    if (Timer* clock = timer.get()) clock->HideTimer();
    if (TipsController* tips = loadingTips.get()) tips->ShowTip();
    Board* board = _board.get();
    engine::Image* picture = referenceImage.get();
    if (board) board->MapTiles(picture ? picture->texture() : nullptr);
    // A continued game was already reported when it was first started; RestartBoard reports again
    // because it is a new start.
    if (!_loadFromPreviousState) SendPuzzleStarted();
}

void GamePlayManager::SendPuzzleStarted() {
    GameDirector* hub = Hub();
    if (!hub) return;
    KTAmplitude::PuzzleStartEvent(world(), hub->puzzleImageSubcatName, hub->puzzleImageName,
                                  play::NameOf(variant_.type), variant_.rotationEnabled);
}

// Second half of the set-up, once the pieces exist: it restores or starts the game, arms the timed
// saves and opens the board. Only here does isGameLoaded become true, and until then BoardForSave
// gives out no board.
void GamePlayManager::OnMappingComplete() {
    GameDirector* hub = Hub();
    Board* board = _board.get();
    if (!hub || !board) return;
    if (TipsController* tips = loadingTips.get()) tips->object().setActive(false);
    Timer* clock = timer.get();
    // The clock is reset before either branch starts it, from the saved seconds or from 0.
    if (clock) clock->OnRestart();

    if (hub->isResumeGame != _loadFromPreviousState) {
        // Continue asked for a variant not in progress, or a new game for one that is: back to the
        // menu with nothing written; the menu reads the stored states again.
        hub->isGamePlayed = true;
        world().loadScene(KTConstants::EMPTY_SCENE_1);
    } else if (hub->isResumeGame) {
        GameStateManager* saved = hub->Service<GameStateManager>();
        auto restored = saved && board->HasState()
                            ? saved->LoadGameState(board->State(), *progressModel, variant_)
                            : std::nullopt;
        if (restored) {
            // The groups are sorted only after a successful restore, since the order depends on
            // the state just loaded into the board.
            board->SortGroupsForLoadedGameState();
            // The clock runs on from the saved seconds also while it is hidden, so a game played
            // without the clock still knows its time.
            if (clock) {
                clock->StartTimer(restored->timeSpent);
                if (!variant_.timerEnabled) clock->HideTimer();
            }
        } else {
            // Nothing to continue: the variant is played anew from counter 1.
            progressModel->ResetProgress(variant_.type, variant_.rotationEnabled, variant_.timerEnabled);
            progressModel->UpdateProgress(variant_.type, variant_.rotationEnabled, variant_.timerEnabled);
            StartNewGame();
        }
        ArmSaves();
    } else {
        StartNewGame();
        ArmSaves();
    }
    startRoutine(&GamePlayManager::AnimateBoard);
    isGameLoaded = true;
}

void GamePlayManager::StartNewGame() {
    // The clock is started even for a variant without one and then merely hidden, so
    // SecondsForSave still has a time to give.
    if (Timer* clock = timer.get()) {
        clock->StartTimer(0);
        if (!variant_.timerEnabled) clock->HideTimer();
    }
    if (GameDirector* hub = Hub())
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayPuzzlePieceMovement();
}

// The backgrounds come once, after 2 s; saves run at 60 s, 120 s and so on. LeaveToMenu cancels
// both, while RestartBoard leaves them running.
void GamePlayManager::ArmSaves() {
    invoke(&GamePlayManager::InitializeBackgrounds, kBackgroundsDelay);
    invokeRepeating(&GamePlayManager::SaveState, kAutosaveSeconds, kAutosaveSeconds);
}

// Zooms the three containers together for one second. Touches open at the end of the gameplay
// zoom, and the tutorial starts when the routine's own wait of the same length is over.
engine::Routine GamePlayManager::AnimateBoard() {
    engine::Object* gameplay = gameplayContainer.get();
    engine::Object* border = borderContainer.get();
    engine::Object* background = backgroundContainer.get();
    // The board settles a little inside its home view, which stands clear of the controls.
    const KTInputManager* view = KTInputManager::Instance(world());
    // The home scale multiplies all the targets: at 0.8 the board and border end at 0.752 and the
    // background at 1.88. Without an input manager it counts as 1.
    const float home = view ? view->Rules().homeScale : 1.0f;
    auto zoom = [](engine::Object& o, float scale) {
        // Only x and y are zoomed; each container keeps its own z scale.
        const float z = o.transform().localScale().z;
        return engine::tween(o)
            .scale(glm::vec3{scale, scale, z}, kOpeningZoomSeconds)
            .ease(engine::Ease::OutQuad);
    };
    if (gameplay) zoom(*gameplay, kBoardZoomScale * home).then(this, &GamePlayManager::EnableTouch);
    if (border) zoom(*border, kBoardZoomScale * home);
    if (background) zoom(*background, kBackgroundZoomScale * home);
    // With no gameplay container there is no tween whose end could open the board, so touches are
    // let through at once.
    if (!gameplay) EnableTouch();
    co_await seconds(kOpeningZoomSeconds);
    boardStartAnimationRunning = false;
    if (PinchZoomTutorial* tutorial = TutorialScript.get()) tutorial->StartTutorial();
}

void GamePlayManager::EnableTouch() {
    spdlog::debug("puzzle: the board takes touches");
    if (engine::Object* cover = TouchDisablerObject.get()) cover->setActive(false);
    if (engine::Object* controls = hudControls.get()) controls->setActive(true);
}

void GamePlayManager::InitializeBackgrounds() {
    if (KTBackgroundScrollViewController* list = bgList.get()) list->InitializeListView();
}

void GamePlayManager::SaveState() {
    if (GameDirector* hub = Hub()) hub->SaveGameState();
}

void GamePlayManager::EndTutorial() {
    if (PinchZoomTutorial* tutorial = TutorialScript.get()) tutorial->DeactiveTutorial();
}

// Pausing may be the last chance to save before the app is ended. While the pieces are still being
// cut there is no board state worth keeping, so nothing is saved.
void GamePlayManager::onPause(bool paused) {
    if (paused && isGameLoaded) SaveState();
}

void GamePlayManager::onDestroy() {
    // The hub's handle is cleared only if it still points here; another manager may have
    // registered itself in the meantime, and its entry must stay.
    if (GameDirector* hub = Hub(); hub && hub->gamePlayManager.get() == this) hub->gamePlayManager.reset();
}

// The back key goes to the topmost thing that can use it: an open popup, then the help, then the
// completion screen, and last the question whether to leave. Each step that takes the key returns,
// so one press does one thing.
void GamePlayManager::update() {
    GameDirector* hub = Hub();
    if (!hub || !world().app().backPressedThisFrame() || !hub->isBackButtonEnabled) return;
    KTPopupController* popups = KTPopupController::Instance(world());
    if (popups && popups->BackButtonPressed()) return;
    if (KTInGameMenuController* menu = inGameMenu.get(); menu && menu->CloseHelp()) return;
    if (engine::Object* screen = winnerScreen.get(); screen && screen->activeInHierarchy()) {
        // Sent by name, so a handler on the screen object must keep exactly this name.
        screen->sendMessage("CloseSceneToMenu");
        return;
    }
    if (popups)
        popups->ShowTwoButtonPopup(*this, KTConstants::LEAVE_GAME_MESSAGE, KTConstants::ALERT_TITLE,
                                   KTConstants::YES_TEXT, KTConstants::NO_TEXT, true);
}

// Yes in the leave popup. The popup is completed before the exit begins; the menu controls the
// exit if there is one, otherwise the puzzle leaves directly and clears the won flag.
void GamePlayManager::OKButtonPressed() {
    GameDirector* hub = Hub();
    if (hub)
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayGeneralSound();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    if (KTInGameMenuController* menu = inGameMenu.get())
        menu->OnExitPuzzle();
    else
        LeaveToMenu(true);
}

// No or close: the popup goes and the game carries on, with nothing saved or changed.
void GamePlayManager::CloseButtonPressed() {
    if (GameDirector* hub = Hub())
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayGeneralSound();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
}

void GamePlayManager::CancelButtonPressed() {
    CloseButtonPressed();
}

// The order is the point here: end the collect, save, clear the flag, cancel the timers, load the
// scene. Moving the save later would lose what the steps before it still hold.
void GamePlayManager::LeaveToMenu(bool clearWonFlag) {
    GameDirector* hub = Hub();
    if (!hub) return;
    hub->isGamePlayed = true;
    // A collect under way ends here, its flying pieces in the tray, before anything is written.
    if (PowerUpManager* powerUps = GetPowerUpManager()) powerUps->EndCollect();
    // Saved while the won flag still says what this puzzle did: a completion whose record the win
    // dropped is written by the states file alone.
    if (isGameLoaded) hub->SaveGameState();
    if (clearWonFlag) hub->Constants().IS_WON = false;
    // Drops every pending call, the autosave and any remaining win steps alike, so none fires
    // while the scene is being replaced.
    cancelInvoke();
    world().loadScene(KTConstants::EMPTY_SCENE_1);
}

void GamePlayManager::ShowBoard() {
    if (engine::Object* o = _boardTiles.get()) o->setActive(true);
}

void GamePlayManager::HideBoard() {
    if (engine::Object* o = _boardTiles.get()) o->setActive(false);
}

void GamePlayManager::ResetMusicVolume() {
    // Empty unless the win sequence has begun to fade the music, so a restart in the middle of a
    // game leaves the volume alone.
    if (!musicVolume_) return;
    if (engine::Object* music = world().find(kMusicObjectName)) {
        // The fade has to stop first; a tween still running would pull the restored volume back
        // towards 0.
        engine::stopTweens(*music);
        if (auto* volume = music->get<engine::VolumeControl>()) volume->setVolume(*musicVolume_);
    }
    // Emptied so that the next win notes the volume afresh, as ShowCongratulationsScreen only
    // stores it when nothing is held.
    musicVolume_.reset();
}

// Takes down whatever the win sequence has reached, resets the record and lays the board out
// again, keeping the same variant and board object. Does nothing before the game is loaded.
void GamePlayManager::RestartBoard() {
    GameDirector* hub = Hub();
    Board* board = _board.get();
    if (!hub || !board || !isGameLoaded) return;
    // A collect under way ends first: its pieces go into the tray with the rest.
    if (PowerUpManager* powerUps = GetPowerUpManager()) powerUps->EndCollect();
    // The win steps are cancelled one by one, as a general cancelInvoke would stop the autosave
    // too. Each step schedules the next, so any of the four may be the one waiting.
    cancelInvoke(&GamePlayManager::FinishGameActivities);
    cancelInvoke(&GamePlayManager::ShowCongratulationsScreen);
    cancelInvoke(&GamePlayManager::WinnerScreen);
    cancelInvoke(&GamePlayManager::WinnerScreenAfterSecondGlow);
    FBListViewController* tray = inventoryTiles.get();
    // The tray stays hidden while the board is reset, and its cells are repositioned after it is
    // shown again.
    if (tray) tray->object().setActive(false);
    if (_isGameCompleted) {
        // Must be cleared, or FinishGameActivities would return at once when the puzzle is
        // completed a second time.
        _isGameCompleted = false;
        ShowBoard();
        if (engine::Image* picture = referenceImage.get()) picture->object().setActive(false);
        if (engine::Object* screen = winnerScreen.get()) screen->setActive(false);
    }
    if (engine::Object* effect = ParticleEffect.get()) effect->setActive(false);
    ResetMusicVolume();
    if (KTInGameMenuController* menu = inGameMenu.get()) menu->EnableInGameMenu();

    // Fetched again rather than reused: a win can drop the record from the list, and progress on a
    // dropped record would not be saved.
    progressModel = hub->puzzleStates ? hub->puzzleStates->GetProgressModel(hub->currentPuzzleID) : nullptr;
    if (!progressModel) FindOrMakeRecord();
    progressModel->ResetProgress(variant_.type, variant_.rotationEnabled, variant_.timerEnabled);
    progressModel->UpdateProgress(variant_.type, variant_.rotationEnabled, variant_.timerEnabled);

    board->Restart();
    if (tray) {
        tray->object().setActive(true);
        tray->RepositionCellsForRestart();
    }
    if (Timer* clock = timer.get()) clock->OnRestart();
    SendPuzzleStarted();
}

// --- The board's host. ---

void GamePlayManager::AdvanceProgress() {
    if (progressModel)
        progressModel->UpdateProgress(variant_.type, variant_.rotationEnabled, variant_.timerEnabled);
}

bool GamePlayManager::PowerUpAnimationCompleted() const {
    // Without a power-up manager no animation can be under way, so the answer is true.
    const PowerUpManager* powerUps = _powerUpManager.get();
    return !powerUps || powerUps->PowerUpAnimationCompleted();
}

engine::Canvas* GamePlayManager::CanvasSort() {
    return canvasSort.get();
}

bool GamePlayManager::ShufflesTray() const {
    const DevTool* devTool = DevTool::Instance(world());
    // The tray is shuffled unless a DevTool is present and has shuffling turned off.
    return !devTool || devTool->shuffle;
}

FBListViewController* GamePlayManager::InventoryTiles() {
    return inventoryTiles.get();
}

// Points at the board's live state, not a copy, so it is good only as long as the board. Null
// tells the saver that there is no board to capture and only the puzzle states can be written.
const board::BoardState* GamePlayManager::BoardForSave() const {
    const Board* board = _board.get();
    return isGameLoaded && board && board->HasState() ? &board->State() : nullptr;
}

float GamePlayManager::SecondsForSave() const {
    const Timer* clock = timer.get();
    // Without a clock this is 0, which FinishGameActivities stores as 99999 for a completion.
    return clock ? clock->TimeElapsed() : 0;
}
