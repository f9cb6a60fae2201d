#pragma once
// What a save takes from the puzzle being played: its board's rule state (none until the pieces
// are cut and handed over) and the clock's seconds. The puzzle controller (GamePlayManager)
// provides it; the saved-state service (GameStateManager) asks for it at each save.
namespace board {
class BoardState;
}

class IKTRunningPuzzle {
  public:
    virtual ~IKTRunningPuzzle() = default;
    virtual const board::BoardState* BoardForSave() const = 0;
    virtual float SecondsForSave() const = 0;
};
