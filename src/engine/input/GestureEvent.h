#pragma once
// What the gesture recognizer reports: plain records in device pixels and seconds, one list per
// step. Per-finger events name their finger; the whole-screen ones (one-finger drag, pinch, any
// finger up) speak for the screen as a whole. Wiring turns them into engine events.
#include <glm/vec2.hpp>
#include <string>
#include <variant>

namespace engine::gesture {

struct FingerDown {
    int finger = 0;
    glm::vec2 position{0, 0};
    bool operator==(const FingerDown&) const = default;
};

struct FingerUp {
    int finger = 0;
    glm::vec2 position{0, 0};
    double secondsHeld = 0;
    bool operator==(const FingerUp&) const = default;
};

// Raised once the finger has moved past the drag threshold; position is where it is now.
struct DragBegin {
    int finger = 0;
    glm::vec2 position{0, 0};
    glm::vec2 start{0, 0};
    bool operator==(const DragBegin&) const = default;
};

struct DragMove {
    int finger = 0;
    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};  // since the last drag event of this finger
    bool operator==(const DragMove&) const = default;
};

struct DragEnd {
    int finger = 0;
    glm::vec2 position{0, 0};
    bool operator==(const DragEnd&) const = default;
};

struct Tap {
    int finger = 0;
    glm::vec2 position{0, 0};
    int count = 1;  // 2 for the second tap of a double tap, and so on
    bool operator==(const Tap&) const = default;
};

struct LongPress {
    int finger = 0;
    glm::vec2 position{0, 0};
    bool operator==(const LongPress&) const = default;
};

enum class SwipeDirection { Left, Right, Up, Down };

struct Swipe {
    int finger = 0;
    glm::vec2 start{0, 0};
    SwipeDirection direction = SwipeDirection::Left;
    glm::vec2 velocity{0, 0};  // pixels per second, at the moment the finger was lifted
    bool operator==(const Swipe&) const = default;
};

// The screen's one-finger drag: only while a single finger has been down since the screen was
// last free. A second finger ends it, and it does not come back until every finger is lifted.
struct ScreenDragBegin {
    glm::vec2 position{0, 0};
    glm::vec2 start{0, 0};
    bool operator==(const ScreenDragBegin&) const = default;
};

struct ScreenDragMove {
    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};
    bool operator==(const ScreenDragMove&) const = default;
};

struct ScreenDragEnd {
    glm::vec2 position{0, 0};
    bool operator==(const ScreenDragEnd&) const = default;
};

// A pinch runs on the first two fingers down (first is the one that went down first). The mouse
// wheel's pinch has both at the pointer, and no finger on anything.
struct PinchBegin {
    glm::vec2 first{0, 0};
    glm::vec2 second{0, 0};
    bool wheel = false;
    bool operator==(const PinchBegin&) const = default;
};

struct PinchMove {
    glm::vec2 first{0, 0};
    glm::vec2 second{0, 0};
    float delta = 0;  // change of the distance between the fingers, pixels; > 0 spreads
    bool operator==(const PinchMove&) const = default;
};

struct PinchEnd {
    glm::vec2 first{0, 0};
    glm::vec2 second{0, 0};
    bool operator==(const PinchEnd&) const = default;
};

// Any finger lifted, for the screen as a whole. It comes last among the events of a lift, after
// the finger's drag end, pinch end, finger up and tap.
struct AnyFingerUp {
    int finger = 0;
    glm::vec2 position{0, 0};
    bool operator==(const AnyFingerUp&) const = default;
};

}  // namespace engine::gesture

namespace engine {

using GestureEvent =
    std::variant<gesture::FingerDown, gesture::FingerUp, gesture::DragBegin, gesture::DragMove,
                 gesture::DragEnd, gesture::Tap, gesture::LongPress, gesture::Swipe, gesture::ScreenDragBegin,
                 gesture::ScreenDragMove, gesture::ScreenDragEnd, gesture::PinchBegin, gesture::PinchMove,
                 gesture::PinchEnd, gesture::AnyFingerUp>;

// One line for the log, such as "drag-move 0 at 30,4 by 10,0".
std::string Describe(const GestureEvent& event);

}  // namespace engine
