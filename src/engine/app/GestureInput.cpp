/*
 * Feeds pointer input to the recognizer and raises what it answers as typed events, while turning
 * free wheel turns into a pretend pinch. Each call of process handles the input in order, then
 * ends a rested wheel pinch, then lets the recognizer act on time alone. The wheel pinch lives in
 * this class and not in the recognizer, so its begin, moves and end are raised directly. Handlers
 * run inside these calls and may destroy the component, which is why lifetime tokens are checked
 * between events.
 */
#include "engine/app/GestureInput.h"

#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

GestureInput* GestureInput::of(World& world) {
    for (Object& root : world.persistentScene().roots())
        if (auto* input = root.getInChildren<GestureInput>()) return input;
    return nullptr;
}

void GestureInput::setTapOnEveryTap(bool on) {
    tapOnEveryTap_ = on;
    // The recognizer acts on its own setting; the member here only answers the getter, so both
    // change together.
    recognizer_.SetTapOnEveryTap(on);
}

void GestureInput::process(std::span<const InputEvent> input, double now) {
    // A handler may destroy this component (the engine object, at once); the frame's input ends then.
    const Lifetime::Token alive = lifetime().token();
    for (const InputEvent& event : input) {
        if (!Lifetime::alive(alive)) return;
        if (const auto* down = std::get_if<PointerDown>(&event)) {
            // A real finger takes over from the wheel.
            if (wheelPinching_) endWheelPinch();
            raiseAll(recognizer_.Down(down->finger, down->position, now));
        } else if (const auto* move = std::get_if<PointerMove>(&event)) {
            raiseAll(recognizer_.Move(move->finger, move->position, now));
        } else if (const auto* up = std::get_if<PointerUp>(&event)) {
            raiseAll(recognizer_.Up(up->finger, up->position, now));
        } else if (const auto* turn = std::get_if<WheelTurn>(&event)) {
            wheel(*turn, now);
        }
    }
    if (!Lifetime::alive(alive)) return;
    // With the last turn at 10.0 s, a frame at 10.2 s keeps the pinch and one at 10.25 s ends it.
    // A turn taken in this same call has just reset the time, so it cannot end at once.
    if (wheelPinching_ && now - wheelLast_ >= kWheelPinchRestSeconds) endWheelPinch();
    // Long presses fall due while nothing moves.
    raiseAll(recognizer_.Update(now));
}

void GestureInput::wheel(const WheelTurn& turn, double now) {
    // With fingers on the screen the pinch is theirs; a turn of no pinch changes nothing.
    if (turn.pinch == 0 || recognizer_.FingersDown() > 0) return;
    // Set after the early return, so ignored turns do not prolong a pinch.
    wheelLast_ = now;
    if (!wheelPinching_) {
        wheelPinching_ = true;
        wheelAt_ = turn.position;
        // The first turn raises both a begin and, below, a move; otherwise its own pinch amount
        // would be lost.
        pinchBegin.raise(gesture::PinchBegin{wheelAt_, wheelAt_, true});
    }
    wheelAt_ = turn.position;
    pinchMove.raise(gesture::PinchMove{wheelAt_, wheelAt_, turn.pinch});
}

void GestureInput::endWheelPinch() {
    // Cleared before raising, so the pinch already counts as over while the handlers run. Both
    // events carry the position of the last turn that counted.
    wheelPinching_ = false;
    pinchEnd.raise(gesture::PinchEnd{wheelAt_, wheelAt_});
    anyFingerUp.raise(gesture::AnyFingerUp{kWheelFinger, wheelAt_});
}

void GestureInput::raiseAll(const std::vector<GestureEvent>& events) {
    const Lifetime::Token alive = lifetime().token();
    for (const GestureEvent& event : events) {
        // Checked before each event because the handler of the previous one may have destroyed
        // this component; the rest of the list is then dropped.
        if (!Lifetime::alive(alive)) return;
        raise(event);
    }
}

// Picks the member event by the type held in the variant. The chain has no final else, so a type
// without a branch compiles and is silently ignored: a new kind of gesture event needs its branch
// here as well as its member.
void GestureInput::raise(const GestureEvent& event) {
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, gesture::FingerDown>)
                fingerDown.raise(e);
            else if constexpr (std::is_same_v<E, gesture::FingerUp>)
                fingerUp.raise(e);
            else if constexpr (std::is_same_v<E, gesture::DragBegin>)
                dragBegin.raise(e);
            else if constexpr (std::is_same_v<E, gesture::DragMove>)
                dragMove.raise(e);
            else if constexpr (std::is_same_v<E, gesture::DragEnd>)
                dragEnd.raise(e);
            else if constexpr (std::is_same_v<E, gesture::Tap>)
                tap.raise(e);
            else if constexpr (std::is_same_v<E, gesture::LongPress>)
                longPress.raise(e);
            else if constexpr (std::is_same_v<E, gesture::Swipe>)
                swipe.raise(e);
            else if constexpr (std::is_same_v<E, gesture::ScreenDragBegin>)
                screenDragBegin.raise(e);
            else if constexpr (std::is_same_v<E, gesture::ScreenDragMove>)
                screenDragMove.raise(e);
            else if constexpr (std::is_same_v<E, gesture::ScreenDragEnd>)
                screenDragEnd.raise(e);
            else if constexpr (std::is_same_v<E, gesture::PinchBegin>)
                pinchBegin.raise(e);
            else if constexpr (std::is_same_v<E, gesture::PinchMove>)
                pinchMove.raise(e);
            else if constexpr (std::is_same_v<E, gesture::PinchEnd>)
                pinchEnd.raise(e);
            else if constexpr (std::is_same_v<E, gesture::AnyFingerUp>)
                anyFingerUp.raise(e);
        },
        event);
}

}  // namespace engine
