/*
 * Turns a gesture event into one line of text for the log. Describe passes the variant to a
 * visitor that has one overload for each alternative, so the type held picks the wording, and an
 * alternative added without an overload fails to compile. The overloads share two small helpers,
 * one for points and one for swipe directions, and nothing is kept between calls.
 */
#include "engine/input/GestureEvent.h"

#include <fmt/format.h>

namespace engine {

namespace {

// The g format drops trailing zeros and keeps six significant digits, so (30.0, 4.5) gives
// "30,4.5". There is no space after the comma, which keeps a point one word in the line.
std::string At(glm::vec2 p) {
    return fmt::format("{:g},{:g}", p.x, p.y);
}

const char* Name(gesture::SwipeDirection d) {
    switch (d) {
        case gesture::SwipeDirection::Left:
            return "left";
        case gesture::SwipeDirection::Right:
            return "right";
        case gesture::SwipeDirection::Up:
            return "up";
        case gesture::SwipeDirection::Down:
            return "down";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a direction is added but not named here.
    return "?";
}

struct Describer {
    std::string operator()(const gesture::FingerDown& e) const {
        return fmt::format("finger-down {} at {}", e.finger, At(e.position));
    }
    std::string operator()(const gesture::FingerUp& e) const {
        return fmt::format("finger-up {} at {} after {:g}", e.finger, At(e.position), e.secondsHeld);
    }
    std::string operator()(const gesture::DragBegin& e) const {
        return fmt::format("drag-begin {} at {} from {}", e.finger, At(e.position), At(e.start));
    }
    std::string operator()(const gesture::DragMove& e) const {
        return fmt::format("drag-move {} at {} by {}", e.finger, At(e.position), At(e.delta));
    }
    std::string operator()(const gesture::DragEnd& e) const {
        return fmt::format("drag-end {} at {}", e.finger, At(e.position));
    }
    std::string operator()(const gesture::Tap& e) const {
        return fmt::format("tap {} at {} count {}", e.finger, At(e.position), e.count);
    }
    std::string operator()(const gesture::LongPress& e) const {
        return fmt::format("long-press {} at {}", e.finger, At(e.position));
    }
    // The last pair is the velocity in pixels per second, not a place: "swipe 0 from 10,20 right
    // at 900,0".
    std::string operator()(const gesture::Swipe& e) const {
        return fmt::format("swipe {} from {} {} at {}", e.finger, At(e.start), Name(e.direction),
                           At(e.velocity));
    }
    std::string operator()(const gesture::ScreenDragBegin& e) const {
        return fmt::format("screen-drag-begin at {} from {}", At(e.position), At(e.start));
    }
    std::string operator()(const gesture::ScreenDragMove& e) const {
        return fmt::format("screen-drag-move at {} by {}", At(e.position), At(e.delta));
    }
    std::string operator()(const gesture::ScreenDragEnd& e) const {
        return fmt::format("screen-drag-end at {}", At(e.position));
    }
    std::string operator()(const gesture::PinchBegin& e) const {
        return fmt::format("pinch-begin {} {}", At(e.first), At(e.second));
    }
    // The delta keeps its sign: fingers going from 100 to 90 pixels apart print "by -10".
    std::string operator()(const gesture::PinchMove& e) const {
        return fmt::format("pinch-move {} {} by {:g}", At(e.first), At(e.second), e.delta);
    }
    std::string operator()(const gesture::PinchEnd& e) const {
        return fmt::format("pinch-end {} {}", At(e.first), At(e.second));
    }
    std::string operator()(const gesture::AnyFingerUp& e) const {
        return fmt::format("any-finger-up {} at {}", e.finger, At(e.position));
    }
};

}  // namespace

std::string Describe(const GestureEvent& event) {
    return std::visit(Describer{}, event);
}

}  // namespace engine
