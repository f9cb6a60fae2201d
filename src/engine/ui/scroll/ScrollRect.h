#pragma once
// ScrollRect: a scroll view. It moves its content (a child rectangle, usually of the viewport)
// under the finger inside a viewport, horizontally, vertically or both, and lets it coast after a
// fling. Elastic content may be pulled past its ends against a rubber band and springs back in
// about `elasticity` seconds; clamped content stops at its ends; unrestricted content goes
// anywhere. The wheel scrolls it too, unless it ignores the wheel.
//
// A list that scrolls along one axis hands a drag mostly across that axis to the next drag handler
// above it: a horizontal strip inside a vertical page lets a vertical swipe scroll the page.
// Components that follow the list's drags (a strip that snaps to a cell when the finger lifts)
// subscribe to dragStarted, dragMoved and dragEnded; a cell that sees a drag along the list
// passes its begin on to the list (PointerEvent::passOn).
//
// Positions are the content's anchored position, in the units of the content's parent. The
// normalized position is 0 with the content's left or bottom edge at the viewport's, 1 with its
// right or top edge at the viewport's. Motion runs in lateUpdate on the frame's unscaled time,
// after the content's layout is brought up to date. Disabled, the view neither scrolls nor takes
// drags, which pass to whatever holds it.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/events/Handlers.h"

namespace engine {

class ScrollRect : public Component, public DragHandler, public ScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    static constexpr float kDefaultElasticity = 0.1f;
    static constexpr float kDefaultDecelerationRate = 0.135f;
    // The wheel's spring is this much softer than a released drag's, so that a run of notches
    // against an end eases back rather than snapping.
    static constexpr float kWheelSpringSoftening = 3;
    // A dragging list's velocity follows the finger's with this rate (per second).
    static constexpr float kVelocityFollowRate = 10;

    Event<glm::vec2> onValueChanged;  // the normalized position, when it or the bounds changed
    Event<const PointerEvent&> dragStarted;
    Event<const PointerEvent&> dragMoved;
    Event<const PointerEvent&> dragEnded;

    Object* content() const { return content_.get(); }
    void setContent(Object* content) { content_ = content; }
    // None: the scroll view's own object.
    Object* viewport() const;
    void setViewport(Object* viewport) { viewport_ = viewport; }

    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType type) { movement_ = type; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float rate) { decelerationRate_ = rate; }
    // Content units per device pixel of wheel travel.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float s) { scrollSensitivity_ = s; }
    bool ignoresWheel() const { return ignoreWheel_; }
    void setIgnoreWheel(bool on) { ignoreWheel_ = on; }
    bool handsCrossAxisDrags() const { return handCrossAxis_; }
    void setHandCrossAxisDrags(bool on) { handCrossAxis_ = on; }

    // Content units per second.
    glm::vec2 velocity() const { return velocity_; }
    void setVelocity(glm::vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {0, 0}; }
    bool isDragging() const { return dragging_; }

    glm::vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void setNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalized(0); }
    float verticalNormalizedPosition() const { return normalized(1); }
    void setHorizontalNormalizedPosition(float value) { setNormalized(value, 0); }
    void setVerticalNormalizedPosition(float value) { setNormalized(value, 1); }

    void onInitializePotentialDrag(PointerEvent& event) override;
    void onBeginDrag(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onEndDrag(PointerEvent& event) override;
    void onScroll(PointerEvent& event) override;

  protected:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

  private:
    struct Bounds {
        glm::vec2 min{0, 0}, max{0, 0};
        glm::vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    // The viewport's and the content's rectangles in the viewport's plane. Content smaller than
    // the view counts as the view's size, placed by its pivot, so that it neither scrolls nor
    // springs.
    void updateBounds();
    void measure(Bounds& view, Bounds& content) const;
    // How far the content, moved by `delta`, would have to move back to lie inside the view.
    glm::vec2 offsetFor(glm::vec2 delta) const;
    void setContentPosition(glm::vec2 position);
    float normalized(int axis) const;
    void setNormalized(float value, int axis);
    void rememberState();

    Handle<Object> content_;
    Handle<Object> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = kDefaultElasticity;
    bool inertia_ = true;
    float decelerationRate_ = kDefaultDecelerationRate;
    float scrollSensitivity_ = 1;
    bool ignoreWheel_ = false;
    bool handCrossAxis_ = true;

    glm::vec2 velocity_{0, 0};
    bool dragging_ = false;
    bool scrolling_ = false;  // the wheel moved it this frame
    glm::vec2 pointerStart_{0, 0};
    glm::vec2 contentStart_{0, 0};
    int dragFinger_ = -1;

    Bounds view_, content_bounds_;
    Bounds prevView_, prevContent_;
    glm::vec2 prevPosition_{0, 0};
};

}  // namespace engine
