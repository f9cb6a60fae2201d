#pragma once
// IKTPuzzleHost: what the board asks of the puzzle it is played in. The puzzle flow
// (GamePlayManager) implements it and hands itself to the board when it makes the board from its
// template (Board::SetHost); the board, its pieces, the tray and the board view reach it through
// Board::Host(). It is the board's one way upward: the flow files a dropped group into the cells
// and tests for the win, answers whether a finger is over the tray, and keeps the progress counter
// and the flags the piece input reads.
//
// Every call has a harmless answer for a board without a host (a test board, or the moment the
// puzzle scene goes), so the board never needs one to stay whole.
#include <glm/vec2.hpp>

namespace engine {
class Canvas;
class Object;
}  // namespace engine

class FBListViewController;

class IKTPuzzleHost {
  public:
    virtual ~IKTPuzzleHost() = default;

    // The last piece is cut and the tray is filled: a new game or the restore of a saved one.
    virtual void OnMappingComplete() = 0;
    // The end of every drop glide and quarter turn: the snap order (Board::SettleDroppedGroup
    // does the board's part of it), then the win test.
    virtual void OnTileSnapped(engine::Object& piece) = 0;
    // Whether a finger let go at this screen point is over the tray.
    virtual bool IsDroppedOnInventory(glm::vec2 screenPoint) = 0;
    // One join of two groups: the current variant's progress counter moves on by one.
    virtual void AdvanceProgress() = 0;
    // The first pinch of the board ends the pinch tutorial.
    virtual void EndTutorial() = 0;

    // The puzzle is won: no lift, no turn.
    virtual bool GameCompleted() const = 0;
    // False while a power-up moves pieces: no lift, no turn, no pull from the tray.
    virtual bool PowerUpAnimationCompleted() const = 0;
    // The opening zoom drives the view: no finger-up spring while it runs.
    virtual bool BoardStartAnimationRunning() const = 0;
    // A piece has just been pulled out of the tray under a finger (GamePlayManager::isPiece).
    virtual bool IsPiece() const = 0;
    virtual void SetIsPiece(bool isPiece) = 0;
    // The play canvas drawn below lifted pieces and above resting ones; none when the scene has
    // none.
    virtual engine::Canvas* CanvasSort() = 0;
    // The piece tray the cut fills.
    virtual FBListViewController* InventoryTiles() = 0;
    // Whether the cut shuffles the tray once it is filled (the developer panel can switch it off,
    // so that pieces come in cut order).
    virtual bool ShufflesTray() const = 0;
};
