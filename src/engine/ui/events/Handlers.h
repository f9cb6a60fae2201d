#pragma once
// The interfaces through which widgets hear from the event system. A component implements those
// it needs; each event goes to the nearest enabled handler of its kind on the object hit or above
// it. A button inside a list cell is the press handler of a press on it, while the list is the
// drag handler of the same finger, so a drag scrolls the list and the button does not click.
#include <string_view>

#include "engine/input/InputEvent.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {

// Down, up and click of a finger. Up goes to whoever took the down; click follows when the finger
// is lifted over the same handler and no drag began on the way.
class PressHandler {
  public:
    virtual ~PressHandler() = default;
    virtual void onPointerDown(PointerEvent& /*event*/) {}
    virtual void onPointerUp(PointerEvent& /*event*/) {}
    virtual void onPointerClick(PointerEvent& /*event*/) {}
};

// A finger over the object. A touch screen knows a finger only while it is down: it comes over
// what it pressed with the press, and leaves with the lift, or as soon as it begins to drag (a
// list that scrolls has taken it away).
class HoverHandler {
  public:
    virtual ~HoverHandler() = default;
    virtual void onPointerEnter(PointerEvent& /*event*/) {}
    virtual void onPointerExit(PointerEvent& /*event*/) {}
};

// A finger's drag. At the press every drag handler above the hit may get ready (a coasting list
// stops under the finger); the drag begins with the nearest one once the finger has moved past
// the threshold. A handler that passes the begin on gives the whole drag to the next one above.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEvent& /*event*/) {}
    virtual void onBeginDrag(PointerEvent& event) = 0;
    virtual void onDrag(PointerEvent& event) = 0;
    virtual void onEndDrag(PointerEvent& event) = 0;
};

// The wheel over the object. Passing it on gives it to the next list above.
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEvent& event) = 0;
};

// Something that takes the keyboard while it has the focus: an input field. A press on it gives
// it the focus; a press anywhere else takes it away.
class FocusHandler {
  public:
    virtual ~FocusHandler() = default;
    // Whether a press may give it the focus now (an input field that is interactable).
    virtual bool acceptsFocus() const { return true; }
    virtual void onSelect() {}
    virtual void onDeselect() {}
    // Typing and pasting, UTF-8 as it came; answers whether it was taken.
    virtual bool onText(std::string_view /*text*/, bool /*pasted*/) { return false; }
    virtual bool onKey(Key /*key*/) { return false; }
};

}  // namespace engine
