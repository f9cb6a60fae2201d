#include "board/TurnQueue.h"

#include <glm/geometric.hpp>

namespace board {

bool IsTap(glm::vec2 fingerDown, glm::vec2 fingerUp) {
    return glm::distance(fingerDown, fingerUp) < TAP_TOLERANCE;
}

bool TurnQueue::SetRotationQueue(int value) {
    if (value >= 0 && value <= MAX_ROTATIONS_QUEUE_COUNT && queue_ >= 0) queue_ = value;
    if (queue_ >= 1 && !rotating_) {
        rotating_ = true;
        return true;
    }
    return false;
}

bool TurnQueue::OnSnapCompleted() {
    const int queued = queue_;
    rotating_ = false;
    return SetRotationQueue(queued - 1);
}

void TurnQueue::OnTurnRefused() {
    rotating_ = false;
    queue_ = 0;
}

bool LiftSortOrder::OnDrop() {
    // A drop with no lift before it (a group driven by the collect power-up) must not push later
    // lifts below the resting pieces.
    if (current_ > kResting) current_ -= 2;
    return current_ == kResting;
}

}  // namespace board
