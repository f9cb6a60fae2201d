#pragma once
// GestureInput: the run's gesture recognizer and the engine events it raises. Each frame the
// frame's input (FrameInput) hands it the pointer input after the widgets have had their turn, so
// a widget's drag begins before the recognizer's drag of the same finger and a tray cell can hand
// its piece to that drag. Every recognizer event is raised as the matching event below, in the
// recognizer's order; game components subscribe with
//     GestureInput::of(world())->fingerDown.subscribe(this, &Board::OnFingerDown);
//
// The mouse wheel, when no list took it, is a pinch about the pointer: a pinch begin (marked as
// the wheel's) and moves with both pretend fingers at the pointer, and, once the wheel rests, a
// pinch end and an any-finger up (so that whatever springs back at a lift springs back). It raises
// no per-finger event, so it never lifts or turns a piece.
#include <glm/vec2.hpp>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/InputEvent.h"

namespace engine {

class World;

// The finger index of the wheel's any-finger up: no real finger has it.
inline constexpr int kWheelFinger = -1;
// A wheel pinch ends once the wheel has rested this long.
inline constexpr double kWheelPinchRestSeconds = 0.25;

class GestureInput : public Component {
  public:
    explicit GestureInput(const GestureThresholds& thresholds) : recognizer_(thresholds) {}

    // The run's gesture input, on a root of the scene that survives loads; null when there is none.
    static GestureInput* of(World& world);

    // Per finger.
    Event<const gesture::FingerDown&> fingerDown;
    Event<const gesture::FingerUp&> fingerUp;
    Event<const gesture::DragBegin&> dragBegin;
    Event<const gesture::DragMove&> dragMove;
    Event<const gesture::DragEnd&> dragEnd;
    Event<const gesture::Tap&> tap;
    Event<const gesture::LongPress&> longPress;
    Event<const gesture::Swipe&> swipe;
    // For the screen as a whole.
    Event<const gesture::ScreenDragBegin&> screenDragBegin;
    Event<const gesture::ScreenDragMove&> screenDragMove;
    Event<const gesture::ScreenDragEnd&> screenDragEnd;
    Event<const gesture::PinchBegin&> pinchBegin;
    Event<const gesture::PinchMove&> pinchMove;
    Event<const gesture::PinchEnd&> pinchEnd;
    Event<const gesture::AnyFingerUp&> anyFingerUp;

    // A tap event at every tap, with the count of the row so far (off at start).
    void setTapOnEveryTap(bool on);
    bool tapOnEveryTap() const { return tapOnEveryTap_; }
    // Taps in a row needed for a tap event when not every tap raises one (1 at start).
    void setRequiredTaps(int count) { recognizer_.SetRequiredTaps(count); }
    int fingersDown() const { return recognizer_.FingersDown(); }
    const GestureThresholds& thresholds() const { return recognizer_.Thresholds(); }

    // One frame's pointer input at `now` (seconds of the run's clock), the wheel turns that no list
    // took among it. Keys and text are not looked at. Called every frame, input or not.
    void process(std::span<const InputEvent> input, double now);

  private:
    void raise(const GestureEvent& event);
    void raiseAll(const std::vector<GestureEvent>& events);
    void wheel(const WheelTurn& turn, double now);
    void endWheelPinch();

    GestureRecognizer recognizer_;
    bool tapOnEveryTap_ = false;
    bool wheelPinching_ = false;
    glm::vec2 wheelAt_{0, 0};
    double wheelLast_ = 0;
};

}  // namespace engine
