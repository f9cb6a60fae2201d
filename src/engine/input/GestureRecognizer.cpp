/*
 * Tracks the fingers on the screen and works out which gestures each step completes. Down, Move,
 * Up and Update first call Advance, which settles the time and raises due long presses, then
 * change the finger state, and finally hand over the queued events through Flush. The order in
 * which events are queued is the order the caller sees. Finger records live from down to lift,
 * while the tap row outlives them so that separate touches can be counted together.
 */
#include "engine/input/GestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

using namespace gesture;

std::vector<GestureEvent> GestureRecognizer::Down(int id, glm::vec2 position, double now) {
    Advance(now);
    // Even an ignored finger must flush, since Advance may have queued long presses for others.
    if (fingers_.contains(id)) return Flush();
    Finger finger;
    finger.order = downs_++;
    finger.start = finger.position = position;
    finger.downTime = now_;
    finger.samples.push_back({now_, position});
    fingers_.emplace(id, std::move(finger));
    out_.push_back(FingerDown{id, position});

    if (fingers_.size() >= 2) {
        crowded_ = true;
        // A drag becomes a pinch when a second finger lands: the screen's drag ends here.
        if (screenDragFinger_) {
            // The dragging finger is the earlier one, so its own last position is reported, not
            // that of the finger landing now.
            out_.push_back(ScreenDragEnd{fingers_.at(*screenDragFinger_).position});
            screenDragFinger_.reset();
        }
    }
    TryBeginPinch();
    return Flush();
}

std::vector<GestureEvent> GestureRecognizer::Move(int id, glm::vec2 position, double now) {
    Advance(now);
    auto it = fingers_.find(id);
    if (it != fingers_.end()) MoveTo(id, it->second, position);
    return Flush();
}

std::vector<GestureEvent> GestureRecognizer::Up(int id, glm::vec2 position, double now) {
    Advance(now);
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return Flush();
    // Applied before anything is judged, so the last stretch counts towards travel and speed. It
    // can even begin a drag that ends in this same step.
    MoveTo(id, it->second, position);
    // A copy, because the record is erased below while the tap and swipe checks still need it.
    const Finger finger = it->second;

    if (finger.dragging) out_.push_back(DragEnd{id, position});
    if (screenDragFinger_ == id) {
        out_.push_back(ScreenDragEnd{position});
        screenDragFinger_.reset();
    }
    if (pinch_ && (pinch_->first == id || pinch_->second == id)) {
        // Must come before the erase: both fingers are looked up by id, and at() throws for one
        // that is gone.
        out_.push_back(PinchEnd{fingers_.at(pinch_->first).position, fingers_.at(pinch_->second).position});
        pinch_.reset();
    }
    const double held = now_ - finger.downTime;
    out_.push_back(FingerUp{id, position, held});
    fingers_.erase(it);

    // Uses the furthest travel, so a finger that wandered off and came back is no tap.
    const bool still = !finger.dragging && finger.maxTravel <= thresholds_.tapMaxTravelPixels;
    if (finger.pinched || finger.longPressed) {
        tapRow_ = 0;
    } else if (still && held <= thresholds_.tapMaxSeconds) {
        Tapped(id, finger, position);
    } else {
        tapRow_ = 0;
        if (finger.dragging) MaybeSwipe(id, finger, position);
    }
    out_.push_back(AnyFingerUp{id, position});

    if (fingers_.empty()) crowded_ = false;
    // Of three fingers, lifting one of the pinch leaves two: they pinch on from here.
    TryBeginPinch();
    return Flush();
}

std::vector<GestureEvent> GestureRecognizer::Update(double now) {
    Advance(now);
    return Flush();
}

void GestureRecognizer::SetRequiredTaps(int count) {
    requiredTaps_ = std::max(1, count);
    tapRow_ = 0;
}

// A time that is not finite or is earlier than the last leaves the clock as it was. With a limit
// of 0.5, a finger down at 10.0 raises its long press at the first step from 10.5 on, and the flag
// keeps it from repeating.
void GestureRecognizer::Advance(double now) {
    if (std::isfinite(now) && (!started_ || now > now_)) {
        now_ = now;
        started_ = true;
    }
    for (auto& [id, finger] : fingers_) {
        if (finger.dragging || finger.longPressed || finger.pinched) continue;
        if (now_ - finger.downTime < thresholds_.longPressSeconds) continue;
        finger.longPressed = true;
        out_.push_back(LongPress{id, finger.position});
    }
}

// The step that crosses the threshold raises only the drag's begin. With a threshold of 10, a
// finger going to 6, 12 and 15 pixels from its start gives nothing, a begin at 12, then a move by
// 3.
void GestureRecognizer::MoveTo(int id, Finger& finger, glm::vec2 position) {
    if (position == finger.position) return;
    const glm::vec2 delta = position - finger.position;
    finger.position = position;
    const float travel = glm::distance(position, finger.start);
    finger.maxTravel = std::max(finger.maxTravel, travel);
    finger.samples.push_back({now_, position});
    Prune(finger);

    if (!finger.dragging) {
        if (travel > thresholds_.dragStartPixels) {
            finger.dragging = true;
            out_.push_back(DragBegin{id, position, finger.start});
            if (!crowded_ && fingers_.size() == 1) {
                screenDragFinger_ = id;
                out_.push_back(ScreenDragBegin{position, finger.start});
            }
        }
    } else {
        out_.push_back(DragMove{id, position, delta});
        if (screenDragFinger_ == id) out_.push_back(ScreenDragMove{position, delta});
    }

    if (pinch_ && (pinch_->first == id || pinch_->second == id)) {
        const glm::vec2 a = fingers_.at(pinch_->first).position;
        const glm::vec2 b = fingers_.at(pinch_->second).position;
        const float distance = glm::distance(a, b);
        out_.push_back(PinchMove{a, b, distance - pinch_->distance});
        // Storing the new distance makes each delta relative to the previous pinch event, so the
        // deltas add up to the whole change.
        pinch_->distance = distance;
    }
}

void GestureRecognizer::TryBeginPinch() {
    if (pinch_ || fingers_.size() != 2) return;
    auto a = fingers_.begin();
    auto b = std::next(a);
    // The map is sorted by id, not by time of landing, so the order decides who is first.
    if (b->second.order < a->second.order) std::swap(a, b);
    // The mark stays until the finger is lifted, so a finger left over from a pinch still cannot
    // tap.
    a->second.pinched = b->second.pinched = true;
    pinch_ = Pinch{a->first, b->first, glm::distance(a->second.position, b->second.position)};
    out_.push_back(PinchBegin{a->second.position, b->second.position});
}

// The gap runs from the last tap's lift to this finger's down. With two taps required and a gap of
// 0.3, a lift at 1.0 and a down nearby at 1.2 make a row of 2, which raises the event and clears
// the row.
void GestureRecognizer::Tapped(int id, const Finger& finger, glm::vec2 position) {
    const bool inRow = tapRow_ > 0 && finger.downTime - lastTapTime_ <= thresholds_.doubleTapGapSeconds &&
                       glm::distance(finger.start, lastTapStart_) <= thresholds_.doubleTapMaxDistancePixels;
    tapRow_ = inRow ? tapRow_ + 1 : 1;
    lastTapTime_ = now_;
    lastTapStart_ = finger.start;
    if (tapOnEveryTap_) {
        out_.push_back(Tap{id, position, tapRow_});
    } else if (tapRow_ >= requiredTaps_) {
        out_.push_back(Tap{id, position, tapRow_});
        tapRow_ = 0;
    }
}

void GestureRecognizer::MaybeSwipe(int id, const Finger& finger, glm::vec2 position) {
    // The speed is taken from the oldest position within the sample time before the lift, or,
    // when the finger reported none there, from the last one before it.
    const double horizon = now_ - thresholds_.swipeSampleSeconds;
    const auto& samples = finger.samples;
    // Never empty: the down stores the first sample and pruning leaves at least one.
    const Sample* from = &samples.front();
    if (from->time <= horizon) {
        const Sample* inside = nullptr;
        for (const Sample& s : samples) {
            if (s.time <= horizon) {
                from = &s;
            } else if (s.time < now_ && !inside) {
                // The lift's own sample is left out, as no time passes between it and now. For a
                // lift at 1.0 with a sample time of 0.1 and samples at 0.7, 0.92 and 1.0, the
                // speed is taken from 0.92; without that one, from 0.7.
                inside = &s;
            }
        }
        if (inside) from = inside;
    }
    const double seconds = now_ - from->time;
    // Avoids dividing by zero when no time has passed since the chosen sample.
    if (seconds <= 0) return;
    const glm::vec2 velocity = (position - from->position) / static_cast<float>(seconds);
    if (glm::length(velocity) < thresholds_.swipeMinPixelsPerSecond) return;
    SwipeDirection direction;
    if (std::abs(velocity.x) >= std::abs(velocity.y)) {
        direction = velocity.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    } else {
        direction = velocity.y > 0 ? SwipeDirection::Down : SwipeDirection::Up;  // y grows downwards
    }
    out_.push_back(Swipe{id, finger.start, direction, velocity});
}

// Keeps one sample at or before the horizon as a fallback for the swipe. With a horizon of 0.9,
// samples at 0.7, 0.85 and 0.95 lose only the first.
void GestureRecognizer::Prune(Finger& finger) const {
    const double horizon = now_ - thresholds_.swipeSampleSeconds;
    while (finger.samples.size() >= 2 && finger.samples[1].time <= horizon) finger.samples.pop_front();
}

// The swap leaves the queue empty, so no event is returned twice.
std::vector<GestureEvent> GestureRecognizer::Flush() {
    std::vector<GestureEvent> events;
    events.swap(out_);
    return events;
}

}  // namespace engine
