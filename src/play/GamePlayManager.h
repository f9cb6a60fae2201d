#pragma once
// GamePlayManager: the controller of one puzzle, on the root object of the puzzle scene's play
// layer. It is responsible for the puzzle from the hand-off the menus wrote into the hub to the way
// out: the picture's progress record, the board made from its template and cut, the restore of a
// continued game or the start of a new one, the clock, the autosave every 60 s and the save on
// pause, the opening zoom, the back key, the restart and every way out; and, once the pieces are
// cut, the snap order after every drop and turn and the win sequence. It is the board's host
// (IKTPuzzleHost), the saves' running puzzle (IKTRunningPuzzle) and the leave popup's answer.
//
// Several duties, one source file each: GamePlayManager.cpp (set-up, resume, restart, leaving),
// GamePlayManagerWin.cpp (snap handler, completion and the win sequence).
//
// A recorded completion is written by every way out: the states are saved before the won flag is
// cleared, so leaving in the moment between the win and the completion screen loses nothing.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "board/IKTPuzzleHost.h"
#include "core/IKTPopupViewDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "play/IKTRunningPuzzle.h"
#include "play/KTProgressModel.h"
#include "play/KTPuzzleType.h"

namespace engine {
class Camera;
class Canvas;
class Image;
}  // namespace engine

class Board;
class FBListViewController;
class GameDirector;
class KTBackgroundScrollViewController;
class KTInGameMenuController;
class PinchZoomTutorial;
class PowerUpManager;
class Tile;
class Timer;
class TipsController;

class GamePlayManager : public engine::Component,
                        public IKTPuzzleHost,
                        public IKTRunningPuzzle,
                        public KTNetworkPlugin::IKTPopupViewDelegate {
  public:
    static constexpr const char* kLoadLevelTag = "LoadLevel";
    static constexpr const char* kBlockerTag = "RaycastBlocker";
    static constexpr float kBackgroundsDelay = 2;
    static constexpr float kAutosaveSeconds = 60;
    static constexpr float kOpeningZoomSeconds = 1;
    // The opening zoom's ends, as shares of the board view's home scale.
    static constexpr float kBoardZoomScale = 0.94f;
    static constexpr float kBackgroundZoomScale = 2.35f;
    static constexpr float kDefaultSnapTime = 0.5f;
    static constexpr float kCompletionMoveSeconds = 0.3f;
    // Seconds a completion at exactly 0 is stored as.
    static constexpr float kNoTimeSpent = 99999;
    // The win sequence, from the completion: the music fades, then the second glow, then the
    // completion screen.
    static constexpr float kCongratulationsDelay = 0.2f;
    static constexpr float kMusicFadeSeconds = 1.5f;
    static constexpr float kSecondGlowDelay = 1.5f;
    static constexpr float kWinnerScreenDelay = 0.1f;
    static constexpr const char* kMusicObjectName = "MusicObject";

    // --- Scene data. ---
    engine::Handle<engine::Object> DebugGrid;
    engine::Handle<engine::Image> referenceImage;
    engine::Handle<engine::Object> winnerScreen;
    engine::Handle<engine::Object> ParticleEffect;
    engine::Handle<FBListViewController> inventoryTiles;
    float snapTime = kDefaultSnapTime;
    engine::Handle<engine::Camera> inventoryCamera;
    engine::Handle<Timer> timer;
    engine::LayerMask inventoryMask;
    engine::Handle<KTBackgroundScrollViewController> bgList;
    engine::Handle<engine::Canvas> canvasSort;
    engine::Handle<engine::Object> TouchDisablerObject;
    engine::Handle<PinchZoomTutorial> TutorialScript;
    // Where the board template goes (the play area), and the board view's three containers.
    engine::Handle<engine::Object> playArea;
    engine::Handle<engine::Object> gameplayContainer;
    engine::Handle<engine::Object> borderContainer;
    engine::Handle<engine::Object> backgroundContainer;
    // The in-game menu, the loading tip shown while the pieces are cut.
    engine::Handle<KTInGameMenuController> inGameMenu;
    engine::Handle<TipsController> loadingTips;
    // The controls over the board: shown once the opening zoom lets touches through.
    engine::Handle<engine::Object> hudControls;

    // --- State. ---
    std::shared_ptr<play::KTProgressModel> progressModel;
    bool isPiece = false;
    bool boardStartAnimationRunning = true;
    bool isGameLoaded = false;

    // --- Reading. ---
    Board* GetBoard() const;
    bool Loaded() const { return isGameLoaded; }
    bool LoadedFromPreviousState() const { return _loadFromPreviousState; }
    play::PuzzleVariant Variant() const { return variant_; }
    PowerUpManager* GetPowerUpManager();
    // The board template of a piece count and quality: "Puzzle42_HD" to "Puzzle550_SD".
    static std::string BoardTemplateName(play::KTPuzzleType type, bool highResolution);

    // --- The flow. ---
    void OnMappingComplete() override;
    void EnableTouch();
    void InitializeBackgrounds();
    void SaveState();
    void EndTutorial() override;
    // Restarts the chosen variant from scratch (the in-game menu's confirmed Restart).
    void RestartBoard();
    void ShowBoard();
    void HideBoard();
    // Every way out: saves (a recorded completion included), clears the won flag when the way out
    // says so, and leaves for the menu.
    void LeaveToMenu(bool clearWonFlag);

    // The leave popup.
    void OKButtonPressed() override;
    void CloseButtonPressed() override;
    void CancelButtonPressed() override;

    // --- Snap handler and win (GamePlayManagerWin.cpp). ---
    void OnTileSnapped(engine::Object& piece) override;
    void CheckWinScenario(engine::Object& piece);
    void FinishGameActivities();
    void ShowCongratulationsScreen();
    void WinnerScreen();
    void WinnerScreenAfterSecondGlow();
    bool IsDroppedOnInventory(glm::vec2 screenPoint) override;
    // A loose piece of the collect power-up has landed in the tray.
    void TileCollected(Tile& tile);

    // --- IKTPuzzleHost. ---
    void AdvanceProgress() override;
    bool GameCompleted() const override { return _isGameCompleted; }
    void SetGameCompleted(bool completed) { _isGameCompleted = completed; }
    bool PowerUpAnimationCompleted() const override;
    bool BoardStartAnimationRunning() const override { return boardStartAnimationRunning; }
    bool IsPiece() const override { return isPiece; }
    void SetIsPiece(bool piece) override { isPiece = piece; }
    engine::Canvas* CanvasSort() override;
    FBListViewController* InventoryTiles() override;
    bool ShufflesTray() const override;

    // --- IKTRunningPuzzle. ---
    const board::BoardState* BoardForSave() const override;
    float SecondsForSave() const override;

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onPause(bool paused) override;
    void onDestroy() override;

  private:
    void InitializeBoard();
    void FindOrMakeRecord();
    void StartNewGame();
    void ArmSaves();
    engine::Routine AnimateBoard();
    void SendPuzzleStarted();
    void ResetMusicVolume();
    GameDirector* Hub() const;

    engine::Handle<engine::Object> _boardTiles;
    engine::Handle<Board> _board;
    bool _loadFromPreviousState = false;
    bool _isGameCompleted = false;
    engine::Handle<PowerUpManager> _powerUpManager;
    play::PuzzleVariant variant_;
    bool highResolution_ = true;
    // The music's volume before the win faded it, to bring back on a restart.
    std::optional<float> musicVolume_;
};
