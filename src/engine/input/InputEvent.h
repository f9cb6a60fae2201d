#pragma once
// Raw input of one frame, already in device pixels (top-left origin, y down). Fingers are small
// indices that stay the same from a finger's down to its up; the left mouse button is a finger
// like any other. The gesture recognizer and the widgets read these; nothing here knows about
// gestures.
#include <glm/vec2.hpp>
#include <string>
#include <variant>

namespace engine {

// Keys the game reacts to. The editing keys repeat while held; the others do not.
enum class Key {
    Back,        // Esc, or a device's back key
    FullScreen,  // F11
    Backspace,
    Delete,
    Enter,
    Left,
    Right,
    Home,
    End,
};

struct PointerDown {
    int finger = 0;
    glm::vec2 position{0, 0};
};

struct PointerMove {
    int finger = 0;
    glm::vec2 position{0, 0};
};

struct PointerUp {
    int finger = 0;
    glm::vec2 position{0, 0};
};

// One turn of the mouse wheel. Over a list it scrolls; over the board or the picture preview it
// is a pinch about the pointer, which never lifts or turns a piece.
struct WheelTurn {
    glm::vec2 position{0, 0};  // the pointer
    glm::vec2 scroll{0, 0};    // how far the content under the pointer moves, device pixels
    float pinch = 0;           // change of a pretend finger distance in pixels; > 0 zooms in
};

struct KeyPress {
    Key key = Key::Back;
};

// Text typed into the focused field, UTF-8.
struct TextTyped {
    std::string text;
};

// The clipboard's text, pasted into the focused field, UTF-8.
struct TextPasted {
    std::string text;
};

using InputEvent =
    std::variant<PointerDown, PointerMove, PointerUp, WheelTurn, KeyPress, TextTyped, TextPasted>;

}  // namespace engine
