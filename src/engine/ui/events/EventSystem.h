#pragma once
// EventSystem: hands a frame's raw input to the interface. Presses, drags and the wheel go to the
// widgets under the finger; typing goes to the field that has the focus.
//
// Fingers: a down is hit-tested against the interface's ray-cast targets (front to back, see
// GraphicRaycast.h). The nearest press handler on the frontmost target or above it gets the down,
// the up and, when the finger comes up over it without having dragged, the click. The nearest drag
// handler gets the drag once the finger has travelled the drag threshold from its press; a handler
// may pass the drag's begin on to the next one above it (a cell that sees a scroll of its list, a
// list that sees a drag across its axis). When a drag begins on another object than the press,
// the press is let go (up, no click): a drag that starts on a button inside a list scrolls the
// list and does not click. A hover handler above the press hears the finger enter with the down
// and leave with the up, or when its drag begins.
//
// The frame loop calls process() with each frame's input before the gesture recognizer sees it,
// so that a widget's drag begins before the recognizer's drag for the same finger: a tray cell
// can then hand its piece to the finger. The answer says which fingers pressed on the interface
// and which wheel, key and text events it used; the recognizer should still be given every finger.
//
// With multi-touch off, only one finger at a time is followed: fingers that come down while
// another is down are ignored until they lift. One EventSystem runs per World; widgets find it
// with current().
#include <functional>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {

class World;

// What the interface took of one frame's input.
struct TakenInput {
    std::vector<int> fingers;         // pressed on the interface this frame or still down on it
    std::vector<std::size_t> events;  // indices of the wheel, key and text events it used
    bool tookFinger(int finger) const;
    bool tookEvent(std::size_t index) const;
};

class EventSystem : public Component {
  public:
    // Starts (true) or stops (false) the platform's text input: the on-screen keyboard, and the
    // typed-text events. By default SDL's.
    using TextInputSwitch = std::function<void(bool on)>;

    TakenInput process(std::span<const InputEvent> events);

    bool multiTouch() const { return multiTouch_; }
    void setMultiTouch(bool on);
    // Device pixels a finger travels before a drag begins. By default the gesture recognizer's
    // for the device's density, so that the interface's drag never begins later than its.
    float dragThreshold() const;
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }
    void setTextInputSwitch(TextInputSwitch on) { textInput_ = std::move(on); }
    bool textInputOn() const { return textInputOn_; }

    // The focus: the object whose focus handler takes the keyboard. Setting an object without a
    // focus handler clears the focus. While the focus moves, further changes are refused.
    Object* focused() const { return focused_.get(); }
    void setFocus(Object* object);
    void clearFocus() { setFocus(nullptr); }
    bool changingFocus() const { return changingFocus_; }

    // The record of a finger that is down and followed; none otherwise.
    const PointerEvent* pointer(int finger) const;
    // Whether a finger that is down pressed on a ray-cast target of the interface.
    bool fingerOnInterface(int finger) const;

    // Lets go of every finger: drags end, presses come up without a click.
    void releaseAll();

    // The enabled event system of the world; none when there is none.
    static EventSystem* current(const World& world);

  protected:
    void onDisable() override;

  private:
    void down(const PointerDown& e, TakenInput& taken);
    void move(const PointerMove& e);
    void up(const PointerUp& e);
    bool wheel(const WheelTurn& e);
    bool key(const KeyPress& e);
    bool text(const std::string& text, bool pasted);
    void beginDrag(PointerEvent& e);
    // The finger is no longer over what it entered.
    void leave(PointerEvent& e);
    void syncTextInput();

    bool multiTouch_ = true;
    float dragThreshold_ = -1;  // below 0: from the screen's density
    TextInputSwitch textInput_;
    bool textInputOn_ = false;
    Handle<Object> focused_;
    bool changingFocus_ = false;
    std::map<int, PointerEvent> pointers_;
    std::set<int> ignored_;
};

}  // namespace engine
