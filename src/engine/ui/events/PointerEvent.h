#pragma once
// PointerEvent: what the event system tells a widget about one finger (or the wheel) at one
// moment. Positions are device pixels from the top left, y down, as input gives them; a widget
// turns them into its own rectangle's units with localPosition().
//
// One record lives from a finger's down to its up and is handed to every call about that finger,
// so a widget sees the press, the drag and the lift through the same fields.
#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class EventSystem;

struct PointerEvent {
    int finger = 0;
    glm::vec2 position{0, 0};
    // Movement since the last event of this finger.
    glm::vec2 delta{0, 0};
    glm::vec2 pressPosition{0, 0};
    // For the wheel: how far the content under the pointer moves, device pixels, y down.
    glm::vec2 scrollDelta{0, 0};
    // The camera that shows what was pressed (none for overlay canvases).
    const Camera* pressCamera = nullptr;

    // The frontmost ray-cast target under the finger at the press.
    Handle<Object> pressHit;
    // Whose press handler took the down, and whose drag handler runs the drag; empty when none.
    Handle<Object> pressed;
    Handle<Object> dragged;
    // Whose hover handler the finger is over; empty once it left.
    Handle<Object> entered;
    // The press may still become a click: no drag has begun.
    bool eligibleForClick = false;
    // Whether a drag waits for the threshold. A widget that follows the finger at once (a slider's
    // handle) clears it when its potential drag is set up.
    bool useDragThreshold = true;
    bool dragging = false;
    // Game seconds (unscaled) of the press.
    double pressTime = 0;

    // The point of `transform`'s rectangle under the finger (pivot at 0, y up); none outside a
    // canvas.
    std::optional<glm::vec2> localPosition(const Transform& transform) const;
    std::optional<glm::vec2> localPressPosition(const Transform& transform) const;

    // Declines the event: the next handler of its kind above this one gets it instead. A cell
    // that sees a drag is along its list hands it on so; so does a list for a drag across its axis.
    void passOn() { passed_ = true; }
    bool passed() const { return passed_; }

  private:
    friend class EventSystem;
    bool passed_ = false;
};

}  // namespace engine
