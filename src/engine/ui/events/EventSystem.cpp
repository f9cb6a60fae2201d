/*
 * Turns a frame's input into calls on the handler components of the objects concerned. down()
 * opens a finger's record in pointers_, move() and up() look it up there and do nothing without
 * one, and up() and releaseAll() take it out again before they call handlers. Handlers may destroy
 * or disable objects, so records hold handles and the handler components are looked up again at
 * each step. Key and text events bypass the records and go to focused_, which is assigned in
 * setFocus(); syncTextInput() keeps the platform's text input in step with it.
 */
#include "engine/ui/events/EventSystem.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/GraphicRaycast.h"
#include "engine/input/GestureThresholds.h"
#include "engine/ui/events/Handlers.h"
#include "platform/Log.h"

namespace engine {
namespace {

// The handlers of kind H on one object, enabled and active, as handles so that a handler that
// destroys another during the call leaves nothing dangling.
template <class H>
std::vector<Handle<Component>> handlersOn(const Object& object) {
    std::vector<Handle<Component>> out;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        // The handler interfaces do not derive from Component, so this casts sideways at run time
        // through the component's concrete type.
        if (dynamic_cast<H*>(&c) && c.isActiveAndEnabled()) out.emplace_back(&c);
    }
    return out;
}

// Only the first match in component order is returned. Drag, scroll and focus calls use this, so
// one component per object hears them, while press and hover calls go through each() and reach
// every handler on the object.
template <class H>
H* firstHandlerOn(const Object& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if (auto* h = dynamic_cast<H*>(&c); h && c.isActiveAndEnabled()) return h;
    }
    return nullptr;
}

// The nearest object at `from` or above it with a handler of kind H.
template <class H>
Object* nearest(Object* from) {
    // The walk includes `from` itself and steps past inactive objects. A null start gives null, so
    // callers can pass a missed hit or a root's parent without checking.
    for (Object* o = from; o; o = o->parent())
        if (o->activeInHierarchy() && firstHandlerOn<H>(*o)) return o;
    return nullptr;
}

// The list is fixed before the first call: a handler added during the calls is not heard this
// time, and one destroyed or disabled by an earlier handler is skipped.
template <class H, class Call>
void each(const Object* object, Call call) {
    if (!object) return;
    for (const Handle<Component>& h : handlersOn<H>(*object))
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}

void sdlTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace

bool TakenInput::tookFinger(int finger) const {
    return std::find(fingers.begin(), fingers.end(), finger) != fingers.end();
}

bool TakenInput::tookEvent(std::size_t index) const {
    return std::find(events.begin(), events.end(), index) != events.end();
}

EventSystem* EventSystem::current(const World& world) {
    for (EventSystem* e : world.findObjectsOfType<EventSystem>())
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

// Switching off does not release fingers already followed; it only affects later downs. Switching
// on forgets the ignored fingers, but they still have no record, so their moves and ups do nothing
// until they press again.
void EventSystem::setMultiTouch(bool on) {
    multiTouch_ = on;
    if (on) ignored_.clear();
}

float EventSystem::dragThreshold() const {
    // Zero counts as set: the first move then begins the drag, since any travel is at least 0.
    if (dragThreshold_ >= 0) return dragThreshold_;
    return GestureThresholds::ForDpi(world().screen().dpi).dragStartPixels;
}

const PointerEvent* EventSystem::pointer(int finger) const {
    auto it = pointers_.find(finger);
    return it == pointers_.end() ? nullptr : &it->second;
}

// A finger that pressed empty space has a record too, so the hit must be checked as well.
bool EventSystem::fingerOnInterface(int finger) const {
    const PointerEvent* p = pointer(finger);
    return p && p->pressHit;
}

TakenInput EventSystem::process(std::span<const InputEvent> events) {
    TakenInput taken;
    if (!isActiveAndEnabled()) return taken;
    // A focused field that went away (destroyed, hidden) leaves no keyboard behind.
    if (focused_ && !firstHandlerOn<FocusHandler>(*focused_)) clearFocus();
    syncTextInput();
    // Held fingers are listed before the events run, so one that lifts in this frame is still
    // reported as the interface's. One that lifts and presses again within the frame may be listed
    // twice.
    for (const auto& [finger, p] : pointers_)
        if (p.pressHit) taken.fingers.push_back(finger);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& event = events[i];
        bool used = false;
        if (auto* d = std::get_if<PointerDown>(&event)) {
            down(*d, taken);
        } else if (auto* m = std::get_if<PointerMove>(&event)) {
            move(*m);
        } else if (auto* u = std::get_if<PointerUp>(&event)) {
            up(*u);
        } else if (auto* w = std::get_if<WheelTurn>(&event)) {
            used = wheel(*w);
        } else if (auto* k = std::get_if<KeyPress>(&event)) {
            used = key(*k);
        } else if (auto* t = std::get_if<TextTyped>(&event)) {
            used = text(t->text, false);
        } else if (auto* p = std::get_if<TextPasted>(&event)) {
            used = text(p->text, true);
        }
        // Only wheel, key and text events are listed by index; pointer events are answered for
        // through the finger list.
        if (used) taken.events.push_back(i);
    }
    return taken;
}

void EventSystem::down(const PointerDown& d, TakenInput& taken) {
    if (pointers_.contains(d.finger)) return;  // a second down without an up: input lost an up
    // Fingers that pressed nothing are in pointers_ too, so with multi-touch off a finger on empty
    // space also keeps others out.
    if (!multiTouch_ && !pointers_.empty()) {
        ignored_.insert(d.finger);
        return;
    }
    // An earlier ignored press may have lost its up. Were the finger still listed, up() would
    // swallow its next lift and leave the new record behind.
    ignored_.erase(d.finger);

    std::vector<GraphicHit> hits = RaycastGraphics(world(), d.position);
    Object* hit = hits.empty() ? nullptr : &hits.front().graphic->object();

    PointerEvent& e = pointers_[d.finger];
    e = PointerEvent{};
    e.finger = d.finger;
    e.position = e.pressPosition = d.position;
    e.pressHit = hit;
    e.pressCamera = hits.empty() ? nullptr : hits.front().camera;
    e.pressTime = world().time().unscaledTime;
    e.eligibleForClick = true;
    if (hit) taken.fingers.push_back(d.finger);

    // A press anywhere but on a field that takes the focus ends the edit under way.
    Object* focus = hit;
    // A focus handler that declines is passed over for the next one above; when none accepts,
    // focus ends null and the setFocus() call clears the focus.
    while ((focus = nearest<FocusHandler>(focus)) && !firstHandlerOn<FocusHandler>(*focus)->acceptsFocus())
        focus = focus->parent();
    // This comes before the press handlers, so the old field has heard onDeselect() by the time
    // onPointerDown() runs.
    setFocus(focus);

    e.entered = nearest<HoverHandler>(hit);
    each<HoverHandler>(e.entered.get(), [&](HoverHandler& h) { h.onPointerEnter(e); });

    e.pressed = nearest<PressHandler>(hit);
    each<PressHandler>(e.pressed.get(), [&](PressHandler& h) { h.onPointerDown(e); });

    // Every drag handler above the press may get ready; the nearest is the drag's candidate.
    e.dragged = nearest<DragHandler>(hit);
    for (Object* o = e.dragged.get(); o; o = nearest<DragHandler>(o->parent()))
        if (DragHandler* h = firstHandlerOn<DragHandler>(*o)) h->onInitializePotentialDrag(e);
}

// The handle is emptied before the calls, so the leave() at the lift does not repeat the exit
// already sent when a drag began.
void EventSystem::leave(PointerEvent& e) {
    Handle<Object> entered = e.entered;
    e.entered.reset();
    each<HoverHandler>(entered.get(), [&](HoverHandler& h) { h.onPointerExit(e); });
}

// Offers the drag upwards from the candidate until a handler keeps it. If all pass it on, dragged
// ends empty while dragging stays true, so later moves neither call a drag handler nor offer the
// drag again, and no click follows.
void EventSystem::beginDrag(PointerEvent& e) {
    e.dragging = true;
    e.eligibleForClick = false;
    leave(e);
    Object* o = e.dragged.get();
    while (o) {
        DragHandler* h = firstHandlerOn<DragHandler>(*o);
        if (!h) break;
        // passOn() only ever sets the flag, so it must be cleared before each handler is asked.
        e.passed_ = false;
        h->onBeginDrag(e);
        if (!e.passed_) break;
        o = nearest<DragHandler>(o->parent());
    }
    e.passed_ = false;
    e.dragged = o;
    // When one object handles both press and drag, it keeps the press and hears onPointerUp() at
    // the lift. Otherwise pressed is emptied first, so that up() does not send a second one.
    if (e.pressed && e.pressed != e.dragged) {
        Handle<Object> pressed = e.pressed;
        e.pressed.reset();
        each<PressHandler>(pressed.get(), [&](PressHandler& h) { h.onPointerUp(e); });
    }
}

void EventSystem::move(const PointerMove& m) {
    auto it = pointers_.find(m.finger);
    if (it == pointers_.end()) return;
    PointerEvent& e = it->second;
    e.delta = m.position - e.position;
    e.position = m.position;
    if (!e.dragging && e.dragged) {
        // Travel is the straight distance from the press, not the path: 5 pixels right and 5 back
        // counts as 0.
        const float travel = glm::length(e.position - e.pressPosition);
        if (!e.useDragThreshold || travel >= dragThreshold()) beginDrag(e);
    }
    // The move that begins the drag also delivers the first onDrag(), whose delta covers that last
    // step only, not the whole way from the press.
    if (e.dragging && e.dragged)
        if (DragHandler* h = firstHandlerOn<DragHandler>(*e.dragged)) h->onDrag(e);
}

void EventSystem::up(const PointerUp& u) {
    if (ignored_.erase(u.finger)) return;
    auto it = pointers_.find(u.finger);
    if (it == pointers_.end()) return;
    // The record leaves the map before the calls, so that a handler that asks finds the finger up.
    PointerEvent e = std::move(it->second);
    pointers_.erase(it);
    e.delta = u.position - e.position;
    e.position = u.position;

    Object* clickTarget = nullptr;
    if (e.eligibleForClick && e.pressed) {
        // The lift is hit-tested afresh and resolved to its press handler, so pressing a button's
        // label and lifting over its icon still clicks the button. This precedes onPointerUp(), so
        // what that handler moves cannot change the target.
        std::vector<GraphicHit> hits = RaycastGraphics(world(), u.position);
        clickTarget = nearest<PressHandler>(hits.empty() ? nullptr : &hits.front().graphic->object());
    }
    Object* pressed = e.pressed.get();
    each<PressHandler>(pressed, [&](PressHandler& h) { h.onPointerUp(e); });
    if (pressed && clickTarget == pressed && e.pressed) {
        // Which object took a tap is the first thing to know when a button seems not to answer.
        spdlog::debug("tap on {}", pressed->path());
        each<PressHandler>(pressed, [&](PressHandler& h) { h.onPointerClick(e); });
    }
    if (e.dragging && e.dragged) {
        e.dragging = false;
        if (DragHandler* h = firstHandlerOn<DragHandler>(*e.dragged)) h->onEndDrag(e);
    }
    leave(e);
}

// Uses a temporary record that never enters pointers_. False, when nothing is hit or every handler
// passes the event on, leaves the event out of the taken list.
bool EventSystem::wheel(const WheelTurn& w) {
    std::vector<GraphicHit> hits = RaycastGraphics(world(), w.position);
    if (hits.empty()) return false;
    PointerEvent e;
    e.finger = -1;
    e.position = e.pressPosition = w.position;
    e.scrollDelta = w.scroll;
    e.pressHit = &hits.front().graphic->object();
    e.pressCamera = hits.front().camera;
    for (Object* o = nearest<ScrollHandler>(e.pressHit.get()); o; o = nearest<ScrollHandler>(o->parent())) {
        e.passed_ = false;
        firstHandlerOn<ScrollHandler>(*o)->onScroll(e);
        if (!e.passed_) return true;
    }
    return false;
}

bool EventSystem::key(const KeyPress& k) {
    if (!focused_) return false;
    FocusHandler* h = firstHandlerOn<FocusHandler>(*focused_);
    return h && h->onKey(k.key);
}

bool EventSystem::text(const std::string& text, bool pasted) {
    if (!focused_) return false;
    FocusHandler* h = firstHandlerOn<FocusHandler>(*focused_);
    return h && h->onText(text, pasted);
}

void EventSystem::setFocus(Object* object) {
    // An onSelect() or onDeselect() that sets the focus would re-enter here and mix two changes.
    if (changingFocus_) {
        spdlog::warn("focus change to '{}' refused: the focus is already moving",
                     object ? object->path() : std::string("nothing"));
        return;
    }
    // acceptsFocus() is not asked here; only a press respects it, so code can focus a field that
    // declines presses.
    if (object && !firstHandlerOn<FocusHandler>(*object)) object = nullptr;
    if (object == focused_.get()) return;
    changingFocus_ = true;
    Handle<Object> old = focused_;
    // Assigned before the calls, so focused() already names the new object during the old one's
    // onDeselect().
    focused_ = object;
    if (old)
        if (FocusHandler* h = firstHandlerOn<FocusHandler>(*old)) h->onDeselect();
    if (focused_)
        if (FocusHandler* h = firstHandlerOn<FocusHandler>(*focused_)) h->onSelect();
    changingFocus_ = false;
    // Synced once both calls are over: moving between two fields leaves the text input on without
    // a stop and start.
    syncTextInput();
}

void EventSystem::syncTextInput() {
    const bool want = static_cast<bool>(focused_);
    if (want == textInputOn_) return;
    textInputOn_ = want;
    (textInput_ ? textInput_ : sdlTextInput)(want);
}

void EventSystem::releaseAll() {
    // Handlers run over a local map, so they find every finger already up and cannot disturb the
    // loop. The clear() is needed because a moved-from map has unspecified contents.
    std::map<int, PointerEvent> held = std::move(pointers_);
    pointers_.clear();
    ignored_.clear();
    for (auto& [finger, e] : held) {
        e.eligibleForClick = false;
        each<PressHandler>(e.pressed.get(), [&](PressHandler& h) { h.onPointerUp(e); });
        if (e.dragging && e.dragged) {
            e.dragging = false;
            if (DragHandler* h = firstHandlerOn<DragHandler>(*e.dragged)) h->onEndDrag(e);
        }
        leave(e);
    }
}

void EventSystem::onDisable() {
    releaseAll();
    clearFocus();
    // setFocus() returns early when the focus is already empty, so the text input is matched here
    // in any case.
    syncTextInput();
}

}  // namespace engine
