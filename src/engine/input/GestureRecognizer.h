#pragma once
// GestureRecognizer turns fingers going down, moving and coming up into gestures: per finger
// the finger's down and up, its drag, taps, long press and swipe; for the screen the one-finger
// drag, the two-finger pinch and the lift of any finger. It is a plain state machine: it reads
// no clock and no device, so the same fingers at the same times always give the same events.
//
// Every call takes the time of the step and returns that step's events in order. Time never runs
// backwards here: an earlier time than the last one counts as the last one. A long press falls
// due while nothing moves, so the frame loop calls Update once a frame.
//
// Per-finger events go on through a pinch: the finger's drag still moves, and whoever listens
// decides what a drag means while the screen is pinched. Fingers that took part in a pinch never
// tap, long-press or swipe.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "engine/input/GestureEvent.h"
#include "engine/input/GestureThresholds.h"

namespace engine {

class GestureRecognizer {
  public:
    explicit GestureRecognizer(const GestureThresholds& thresholds) : thresholds_(thresholds) {}

    // A finger already down, or one never put down, is ignored by the other calls.
    std::vector<GestureEvent> Down(int finger, glm::vec2 position, double now);
    std::vector<GestureEvent> Move(int finger, glm::vec2 position, double now);
    // The lift's position counts as a last move first.
    std::vector<GestureEvent> Up(int finger, glm::vec2 position, double now);
    // Lets time pass without input: raises the long presses that fall due.
    std::vector<GestureEvent> Update(double now);

    // Taps in a row needed for a tap event (1 at start). Unless every tap is raised, the event
    // comes when the row reaches this count and the row starts again.
    void SetRequiredTaps(int count);
    // Raises a tap event at every tap, with the count of the row so far.
    void SetTapOnEveryTap(bool on) { tapOnEveryTap_ = on; }

    const GestureThresholds& Thresholds() const { return thresholds_; }
    int FingersDown() const { return static_cast<int>(fingers_.size()); }

  private:
    struct Sample {
        double time = 0;
        glm::vec2 position{0, 0};
    };
    struct Finger {
        std::uint64_t order = 0;  // rank of its down, so that a pinch's first finger is known
        glm::vec2 start{0, 0};
        glm::vec2 position{0, 0};
        double downTime = 0;
        float maxTravel = 0;  // furthest it has been from start
        bool dragging = false;
        bool longPressed = false;
        bool pinched = false;
        // Positions over the last swipe sample time, and the one just before it: the swipe's
        // speed is measured across them.
        std::deque<Sample> samples;
    };
    struct Pinch {
        int first = 0;
        int second = 0;
        float distance = 0;
    };

    void Advance(double now);
    void MoveTo(int id, Finger& finger, glm::vec2 position);
    void TryBeginPinch();
    void Tapped(int id, const Finger& finger, glm::vec2 position);
    void MaybeSwipe(int id, const Finger& finger, glm::vec2 position);
    void Prune(Finger& finger) const;
    std::vector<GestureEvent> Flush();

    GestureThresholds thresholds_;
    int requiredTaps_ = 1;
    bool tapOnEveryTap_ = false;

    bool started_ = false;
    double now_ = 0;
    std::uint64_t downs_ = 0;
    std::map<int, Finger> fingers_;
    // A second finger has been down since the screen was last free: no one-finger drag until
    // all are lifted, so that a pan never jumps after a pinch.
    bool crowded_ = false;
    std::optional<int> screenDragFinger_;
    std::optional<Pinch> pinch_;

    int tapRow_ = 0;  // taps in the current row
    double lastTapTime_ = 0;
    glm::vec2 lastTapStart_{0, 0};

    std::vector<GestureEvent> out_;
};

}  // namespace engine
