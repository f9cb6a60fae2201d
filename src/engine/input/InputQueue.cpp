#include "engine/input/InputQueue.h"

#include <SDL_clipboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <set>

namespace engine {

namespace {

// The mouse's key among the contacts. SDL never reports a real touch device under this id: it is
// the one it gives to touches made up from the mouse, which are skipped.
constexpr std::pair<std::int64_t, std::int64_t> kMouse{SDL_MOUSE_TOUCHID, 0};

}  // namespace

std::string InputQueue::SystemClipboard() {
    if (!SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

InputQueue::InputQueue(ClipboardReader clipboard) : clipboard_(std::move(clipboard)) {}

void InputQueue::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as made-up mouse events; they are handled as touches.
            const auto& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
            glm::vec2 at{static_cast<float>(b.x), static_cast<float>(b.y)};
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                Press(kMouse, at);
            } else {
                Release(kMouse, at);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            const auto& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID) return;
            Drag(kMouse, {static_cast<float>(m.x), static_cast<float>(m.y)});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse, which is a finger already
            Source source{f.touchId, f.fingerId};
            glm::vec2 at = glm::vec2{f.x, f.y} * mapping_.windowSize;
            if (event.type == SDL_FINGERDOWN) {
                Press(source, at);
            } else if (event.type == SDL_FINGERMOTION) {
                Drag(source, at);
            } else {
                Release(source, at);
            }
            return;
        }
        case SDL_MOUSEWHEEL:
            Wheel(event.wheel);
            return;
        case SDL_KEYDOWN:
            Keyboard(event.key);
            return;
        case SDL_TEXTINPUT:
            if (event.text.text[0] != '\0') events_.push_back(TextTyped{event.text.text});
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LiftAll();
            return;
        default:
            return;
    }
}

void InputQueue::Press(Source source, glm::vec2 window) {
    glm::vec2 at = mapping_.ToDevice(window);
    // A press in the letterbox touches nothing: the device has no screen there.
    if (!mapping_.OnScreen(at) || contacts_.contains(source)) return;
    Contact contact{FreeFinger(), at};
    contacts_.emplace(source, contact);
    events_.push_back(PointerDown{contact.finger, at});
}

void InputQueue::Drag(Source source, glm::vec2 window) {
    auto it = contacts_.find(source);
    if (it == contacts_.end()) return;  // hovering, or a finger that went down in the letterbox
    glm::vec2 at = mapping_.ToDevice(window);
    if (at == it->second.position) return;
    it->second.position = at;
    events_.push_back(PointerMove{it->second.finger, at});
}

void InputQueue::Release(Source source, glm::vec2 window) {
    auto it = contacts_.find(source);
    if (it == contacts_.end()) return;
    events_.push_back(PointerUp{it->second.finger, mapping_.ToDevice(window)});
    contacts_.erase(it);
}

void InputQueue::LiftAll() {
    for (const auto& [source, contact] : contacts_) {
        events_.push_back(PointerUp{contact.finger, contact.position});
    }
    contacts_.clear();
}

void InputQueue::Wheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
    glm::vec2 notches{wheel.preciseX, wheel.preciseY};
    if (notches == glm::vec2{0, 0}) notches = {static_cast<float>(wheel.x), static_cast<float>(wheel.y)};
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches == glm::vec2{0, 0}) return;
    glm::vec2 at = mapping_.ToDevice({static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY)});
    if (!mapping_.OnScreen(at)) return;
    float height = mapping_.deviceSize.y;
    // Turning the wheel away shows what lies above, so the content moves down; a turn to the
    // right shows what lies to the right, so the content moves left.
    glm::vec2 scroll{-notches.x, notches.y};
    events_.push_back(WheelTurn{at, scroll * (kWheelScrollShareOfHeight * height),
                                notches.y * kWheelPinchShareOfHeight * height});
}

void InputQueue::Keyboard(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    auto editing = [&](Key k) { events_.push_back(KeyPress{k}); };
    // The back key and full screen act once per press, however long the key is held.
    auto once = [&](Key k) {
        if (!key.repeat) events_.push_back(KeyPress{k});
    };
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return once(Key::Back);
        case SDLK_F11:
            return once(Key::FullScreen);
        case SDLK_BACKSPACE:
            return editing(Key::Backspace);
        case SDLK_DELETE:
            return editing(Key::Delete);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return editing(Key::Enter);
        case SDLK_LEFT:
            return editing(Key::Left);
        case SDLK_RIGHT:
            return editing(Key::Right);
        case SDLK_HOME:
            return editing(Key::Home);
        case SDLK_END:
            return editing(Key::End);
        default:
            break;
    }
    const bool paste = (code == SDLK_v && ctrl) || (code == SDLK_INSERT && shift) || code == SDLK_PASTE;
    if (!paste || key.repeat) return;
    std::string text = clipboard_ ? clipboard_() : std::string{};
    if (!text.empty()) events_.push_back(TextPasted{std::move(text)});
}

int InputQueue::FreeFinger() const {
    std::set<int> used;
    for (const auto& [source, contact] : contacts_) used.insert(contact.finger);
    int finger = 0;
    while (used.contains(finger)) ++finger;
    return finger;
}

std::vector<InputEvent> InputQueue::TakeFrame() {
    std::vector<InputEvent> frame;
    frame.swap(events_);
    return frame;
}

}  // namespace engine
