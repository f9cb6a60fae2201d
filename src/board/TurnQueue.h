#pragma once
// A piece's queue of quarter turns. A tap asks for one more turn; the running turn counts in the
// queue, so while one runs at most two more wait and further taps are dropped. Each snap at the
// end of a glide or a turn takes one off the queue, which starts the next waiting turn at once.
// The piece behaviour runs the turn itself when a call answers true.
#include <glm/vec2.hpp>

namespace board {

inline constexpr int MAX_ROTATIONS_QUEUE_COUNT = 3;
// A finger lifted less than this many screen pixels from where it went down is a tap.
inline constexpr float TAP_TOLERANCE = 9;

bool IsTap(glm::vec2 fingerDown, glm::vec2 fingerUp);

class TurnQueue {
  public:
    int RotationQueue() const { return queue_; }
    bool Rotating() const { return rotating_; }

    // The queue's property write: a value from 0 to MAX_ROTATIONS_QUEUE_COUNT is taken while the
    // queue is not negative, others are ignored. True when a quarter turn must start now.
    [[nodiscard]] bool SetRotationQueue(int value);
    // A tap on the piece.
    [[nodiscard]] bool OnTap() { return SetRotationQueue(queue_ + 1); }
    // A glide or a turn of the piece has snapped. After a plain drop with nothing queued the queue
    // stays 0.
    [[nodiscard]] bool OnSnapCompleted();
    // The turn that was to start is refused (rotation off, game over, group held or locked...):
    // nothing runs and the queue empties.
    void OnTurnRefused();

  private:
    int queue_ = 0;
    bool rotating_ = false;
};

// The shared canvas sort order of lifted groups: each lift takes the next two orders, so the
// group lifted last is drawn on top (pieces at M, shadows at M - 1).
class LiftSortOrder {
  public:
    static constexpr int kResting = 30000;              // every resting piece canvas
    static constexpr int kBelowLifted = kResting + 1;   // the play canvas while any group is lifted
    static constexpr int kAboveResting = kResting + 5;  // the play canvas once none is

    // A group is lifted: the sort order M of its pieces.
    int OnLift() { return current_ += 2; }
    // A lifted group is dropped. True when it was the last one, so the play canvas goes back above
    // the resting pieces.
    bool OnDrop();
    int Current() const { return current_; }

  private:
    int current_ = kResting;
};

}  // namespace board
