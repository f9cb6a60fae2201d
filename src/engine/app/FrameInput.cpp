/*
 * Filters one frame's queued input by the multi-touch setting and passes it to the back key, the
 * widgets and the gesture recognizer in turn. The update first settles the switch, which may add
 * lifts of its own, then appends the queued events that survive the filter, so all receivers work
 * from one list. The map of held fingers is kept before filtering, so it also knows fingers whose
 * events are dropped.
 */
#include "engine/app/FrameInput.h"

#include "engine/app/GestureInput.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/events/EventSystem.h"
#include "platform/Log.h"

namespace engine {

FrameInput* FrameInput::of(World& world) {
    for (Object& root : world.persistentScene().roots())
        if (auto* input = root.getInChildren<FrameInput>()) return input;
    return nullptr;
}

void FrameInput::apply(bool multiTouch, std::vector<InputEvent>& out) {
    if (multiTouch == applied_) return;
    applied_ = multiTouch;
    single_.reset();
    if (multiTouch) return;
    // The map is ordered by finger number, so the lowest one held stays followed. With 0 and 1
    // down, 1 is lifted at its last known position.
    for (const auto& [finger, at] : down_) {
        if (!single_) {
            single_ = finger;
        } else {
            out.push_back(PointerUp{finger, at});
        }
    }
}

void FrameInput::follow(std::vector<InputEvent>& events, std::vector<InputEvent>& out) {
    for (InputEvent& event : events) {
        bool keep = true;
        if (const auto* d = std::get_if<PointerDown>(&event)) {
            spdlog::debug("finger {} down at {:.1f},{:.1f}", d->finger, d->position.x, d->position.y);
            down_[d->finger] = d->position;
            // Only a new press is adopted: a finger already held when the followed one lifts stays
            // ignored until it is pressed again.
            if (!applied_ && !single_) single_ = d->finger;
            keep = applied_ || single_ == d->finger;
        } else if (const auto* m = std::get_if<PointerMove>(&event)) {
            if (auto it = down_.find(m->finger); it != down_.end()) it->second = m->position;
            keep = applied_ || single_ == m->finger;
        } else if (const auto* u = std::get_if<PointerUp>(&event)) {
            down_.erase(u->finger);
            // Decided before single_ is cleared, or the followed finger's own lift would be
            // dropped.
            keep = applied_ || single_ == u->finger;
            if (single_ == u->finger) single_.reset();
        }
        if (keep) out.push_back(std::move(event));
    }
}

void FrameInput::update() {
    const Lifetime::Token alive = lifetime().token();
    // The frame loop puts both on this object; a run put together by hand may have them elsewhere.
    EventSystem* ui = object().get<EventSystem>();
    if (!ui || !ui->isActiveAndEnabled()) ui = EventSystem::current(world());
    std::vector<InputEvent> events;
    // Runs before the queue is read, so the added lifts come ahead of this frame's events and
    // those are filtered by the new setting.
    apply(multiTouch_ && (!ui || ui->multiTouch()), events);
    std::vector<InputEvent> raw = queue_.TakeFrame();
    follow(raw, events);

    for (const InputEvent& event : events) {
        const auto* key = std::get_if<KeyPress>(&event);
        if (key && key->key == Key::Back) world().app().pressBack();
        // A back key handler may destroy this component, after which no member may be touched.
        if (!Lifetime::alive(alive)) return;
    }

    TakenInput taken;
    if (ui && !events.empty()) taken = ui->process(events);
    if (!Lifetime::alive(alive)) return;

    GestureInput* gestures = object().get<GestureInput>();
    if (!gestures) gestures = GestureInput::of(world());
    if (!gestures) return;
    std::vector<InputEvent> forGestures;
    forGestures.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        const bool pointer = std::holds_alternative<PointerDown>(e) ||
                             std::holds_alternative<PointerMove>(e) || std::holds_alternative<PointerUp>(e);
        // The index refers to the list the widgets were given, so events must not be reordered or
        // trimmed in between.
        const bool freeWheel = std::holds_alternative<WheelTurn>(e) && !taken.tookEvent(i);
        if (pointer || freeWheel) forGestures.push_back(e);
    }
    // Every frame, input or not: long presses fall due while nothing moves.
    gestures->process(forGestures, world().time().unscaledTime);
}

}  // namespace engine
