#pragma once
// PowerUpManager: the two aids of a puzzle, on the same object as GamePlayManager. The border
// filter shows only the border pieces in the tray (or all again). The collect power-up flies every
// loose piece on the board (a group of one) into the tray, then brings every group of two or more
// that sticks out of the picture back inside, dragged as a player would and dropped into its
// cells.
//
// A collected piece counts as in the tray from the moment it takes off, so a save during the flight
// writes it there. While a collect runs the player's drags are off and the black-out cover takes
// every touch; a second collect does nothing. Leaving or restarting ends it (EndCollect): every
// piece still flying lands in the tray at once and play goes on with drags on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class Board;
class FBListViewController;
class GamePlayManager;
class Tile;

class PowerUpManager : public engine::Component {
  public:
    // The k-th loose piece leaves after k times this, and flies this long more than it waited.
    static constexpr float kFlightStagger = 0.08f;
    static constexpr float kFlightSeconds = 0.4f;
    static constexpr float kCollectedScale = 0.5f;
    // The tray is laid out again this often while pieces arrive; the return step waits for it.
    static constexpr float kRelayoutSeconds = 0.8f;
    static constexpr float kReturnPollSeconds = 0.1f;
    // A stray group is dragged in this long, held this long, and the next follows after a pause.
    static constexpr float kReturnMoveSeconds = 0.1f;
    static constexpr float kReturnHoldSeconds = 0.4f;
    static constexpr float kReturnNextSeconds = 0.1f;
    static constexpr float kReturnEndSeconds = 0.5f;
    // Up to this many loose pieces make the short draw-back sound, more the long one.
    static constexpr int kShortSoundPieces = 2;

    // --- Scene data. ---
    engine::Handle<engine::Object> _collectionObject;
    engine::Handle<engine::Object> Blackout;

    bool PowerUpAnimationCompleted() const { return _powerUpAnimationCompleted; }
    bool OnlyBorderTiles() const { return _onlyBorderTiles; }
    // The collect power-up, from its button to the end of the return step.
    bool Collecting() const { return collecting_; }

    // The buttons.
    void ShowOnlyBorderTiles();
    void CollectNonConnectedTiles() { (void)StartCollect(); }
    // The collect power-up; false (nothing happens) while one runs, before the pieces are handed
    // over and after the win.
    bool StartCollect();

    void MarkPowerUpAnimationAsComplete();
    void ResetScale(Tile& tile);
    // Ends a collect under way at once.
    void EndCollect();
    // The end of the return step (run by the DevTool): drags on, the cover gone.
    void FinishReturn();
    Board* GetBoard() const;

  protected:
    void onDestroy() override;

  private:
    engine::Routine ResetCellsInInventory();
    engine::Routine ReturnConnectedPieces();
    void Landed(engine::Handle<Tile> tile);
    GamePlayManager* Play() const;
    FBListViewController* Tray() const;

    bool _onlyBorderTiles = false;
    bool _powerUpAnimationCompleted = true;
    bool shouldStart = false;
    bool collecting_ = false;
    // Collected pieces still in the air.
    std::vector<engine::Handle<Tile>> flying_;
};
