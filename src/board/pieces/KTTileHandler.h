#pragma once
// KTTileHandler: the behaviour of a piece on the board, on its touch component's events. It is
// responsible for the piece's part of a gesture:
//   drag begin   lift the piece's whole group (or refuse: game won, power-up running, held by
//                another finger, the locked frame);
//   drag end     drop it: back into the tray (a lone piece over the tray), or a glide to the cell
//                under it, after which the puzzle files it into the cells and joins it;
//   finger up    a finger lifted within 9 pixels of where it went down queues a quarter turn of the
//                group, which turns and glides it into the cell under it, then the same filing;
//   finger down  on the locked frame, fades the frame out until any finger is lifted.
// The piece following the finger is the dispatcher's business (PieceGestureDispatcher). Which
// groups a finger holds is the board view's registry: a held group is neither lifted by another
// finger nor turned. From its lift (or turn) until it has landed and joined, a group is in the
// air: it takes no part in picks, turns or joins.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "board/TurnQueue.h"
#include "board/pieces/KTTouchHandler.h"
#include "engine/core/Handle.h"

class Board;
class Tile;

class KTTileHandler : public KTTouchHandler {
  public:
    static constexpr float kGlideSeconds = 0.25f;
    // A lifted piece comes this far toward the camera, so that it is nearer than every resting one.
    static constexpr float kLiftDistance = 200;
    // The main camera draws over the tray while a group is lifted.
    static constexpr float kLiftedCameraDepth = 5;
    static constexpr float kRestingCameraDepth = 1;

    int CanvasSortOder = board::LiftSortOrder::kResting;
    glm::vec2 FingerDownInitialPosition{0, 0};

    void HandleOnDragBegin(KTTouchHandler* sender);
    void HandleOnDragEnd(KTTouchHandler* sender);
    void HandleOnFingerDown(KTTouchHandler* sender);
    void HandleOnFingerUp(KTTouchHandler* sender);
    void HandleOnTap(KTTouchHandler* sender);

    // The tray drop: a lone piece let go over the tray goes back into its cell.
    bool TileDroppedInInventory();
    // The snap target in board units, on the lattice of the turn the piece will have.
    glm::vec3 GetSnapPosition(bool willRotate);

    int RotationQueue() const { return queue_.RotationQueue(); }
    void SetRotationQueue(int value);
    bool Rotating() const { return queue_.Rotating(); }
    void Rotate();
    // The end of the drop glide and of the quarter turn.
    void OnTileSnapAnimationCompleted();
    // Gliding after a drop or turning: the group is on its way to its cells.
    bool InFlight() const { return inFlight_; }

    // A restart takes every piece back: nothing runs, nothing is queued, nothing is held.
    void ResetForRestart();

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    Tile* TileHere();
    Board* BoardHere();
    // Whether the group may be lifted or turned now.
    bool MayMove(Tile& tile);
    void DragBegin(Tile& tile, Board& board);
    void SetMainCameraDepth(float depth);
    void SetCanvasSort(int order);
    void FadeGroup(int group, float alpha, float seconds);

    board::TurnQueue queue_;
    engine::Handle<Board> board_;
    int registeredGroup_ = -1;
    bool inFlight_ = false;
};
