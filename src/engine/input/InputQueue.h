#pragma once
// InputQueue turns SDL's events into the device-pixel input of one frame: the left mouse button
// and every finger on a touch screen become fingers, the wheel becomes a scroll and a pinch about
// the pointer, and the few keys and the text the game reads are passed on. The frame loop hands
// it every SDL event and takes the frame's input once per frame.
#include <SDL_events.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/WindowMapping.h"

namespace engine {

// A wheel notch scrolls a list by this share of the screen height (about 120 canvas units).
inline constexpr float kWheelScrollShareOfHeight = 0.08f;
// A wheel notch is a pinch of this share of the screen height: about eight notches carry the
// board from its smallest to its largest resting scale.
inline constexpr float kWheelPinchShareOfHeight = 0.05f;

class InputQueue {
  public:
    // Reads the clipboard's text when the player pastes; empty when there is none.
    using ClipboardReader = std::function<std::string()>;

    // The system clipboard through SDL.
    static std::string SystemClipboard();

    explicit InputQueue(ClipboardReader clipboard = SystemClipboard);

    // The renderer calls this whenever the window or the letterbox changes. Until it has, the
    // device has no screen and every press falls outside it.
    void SetMapping(const WindowMapping& mapping) { mapping_ = mapping; }
    const WindowMapping& Mapping() const { return mapping_; }

    // Takes one SDL event; events of no interest to the game are ignored.
    void Handle(const SDL_Event& event);

    // Queues an event as it stands: input that does not come from SDL (the test driver's fingers).
    void Push(InputEvent event) { events_.push_back(std::move(event)); }

    // Lifts every finger still down where it last was. Done when the window loses the focus,
    // since the ups may then never arrive and a finger left down would hold a pinch for ever.
    void LiftAll();

    // The input gathered since the last call, in arrival order.
    std::vector<InputEvent> TakeFrame();

    int FingersDown() const { return static_cast<int>(contacts_.size()); }

  private:
    // A contact is keyed by its source: SDL's touch device and finger, or the mouse.
    using Source = std::pair<std::int64_t, std::int64_t>;
    struct Contact {
        int finger = 0;
        glm::vec2 position{0, 0};
    };

    void Press(Source source, glm::vec2 window);
    void Drag(Source source, glm::vec2 window);
    void Release(Source source, glm::vec2 window);
    void Wheel(const SDL_MouseWheelEvent& wheel);
    void Keyboard(const SDL_KeyboardEvent& key);
    int FreeFinger() const;

    ClipboardReader clipboard_;
    WindowMapping mapping_;
    std::map<Source, Contact> contacts_;
    std::vector<InputEvent> events_;
};

}  // namespace engine
