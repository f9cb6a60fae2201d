/*
 * Lets the player drag and pinch a small reference picture within its parent area. onEnable
 * subscribes to the finger events, borrows the texture of the original image and derives maxWidth,
 * which all sizing depends on. The handlers only record finger positions and whether a drag has
 * begun; update moves the frame once per frame from that state. Size changes from the layout and
 * from pinching both end in ApplySize, which keeps the frame, its collider and its position in
 * step.
 */
#include "play/PreviewController.h"

#include "engine/app/GestureInput.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Image.h"
#include "engine/draw/ScreenView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "play/PreviewRules.h"

void PreviewController::start() {
    // The window's own object stays where the layout put it; the frame moves inside the play area.
    if (engine::Object* frame = previewFrame.get()) {
        const glm::vec2 size = frame->transform().size();
        if (maxWidth > 0) SetUpdatedSize(size);
    }
}

void PreviewController::onEnable() {
    if (engine::GestureInput* gestures = engine::GestureInput::of(world())) {
        gestures->fingerDown.subscribe(this, &PreviewController::OnFingerDown);
        gestures->fingerUp.subscribe(this, &PreviewController::OnFingerUp);
        gestures->dragMove.subscribe(this, &PreviewController::OnDragMove);
    }
    engine::Image* original = orignalImage.get();
    if (engine::Image* shown = referenceImage.get(); shown && original)
        shown->setTexture(original->texture());
    // The limit is half the original's width: 800 gives 400. An image with no layout width yet
    // falls back to its texture's width, and with no texture either the limit is 0, which turns
    // sizing and pinching off.
    if (original) {
        const glm::vec2 size = original->object().transform().size();
        const float width =
            size.x > 0 ? size.x
                       : (original->texture() ? static_cast<float>(original->texture()->width()) : 0);
        maxWidth = width / 2;
    }
    if (engine::Object* frame = previewFrame.get(); frame && maxWidth > 0)
        SetUpdatedSize(frame->transform().size());
}

void PreviewController::onDisable() {
    if (engine::GestureInput* gestures = engine::GestureInput::of(world())) {
        gestures->fingerDown.unsubscribe(this, &PreviewController::OnFingerDown);
        gestures->fingerUp.unsubscribe(this, &PreviewController::OnFingerUp);
        gestures->dragMove.unsubscribe(this, &PreviewController::OnDragMove);
    }
    // Finger-up events are not heard while disabled, so a finger kept here would still count as
    // the pointer after the next enable.
    dragStarted = false;
    fingers_.clear();
}

bool PreviewController::PrimaryPointer(glm::vec2& at) const {
    if (fingers_.empty()) return false;
    at = fingers_.begin()->second;
    return true;
}

bool PreviewController::PointerInArea(glm::vec2 screen, glm::vec2& local) const {
    engine::Object* frame = previewFrame.get();
    engine::Object* area = frame ? frame->parent() : nullptr;
    if (!area) return false;
    auto point = engine::ScreenToLocalPoint(area->transform(), screen);
    if (!point) return false;
    // Anchored positions in the area count from its lower left corner.
    const engine::Rect r = area->transform().rect();
    // The rectangle's origin is relative to the pivot. In an area 1000 wide with a centred pivot
    // r.x is -500, so a point at -200 becomes 300.
    local = *point - glm::vec2{r.x, r.y};
    return true;
}

void PreviewController::OnFingerDown(const engine::gesture::FingerDown& e) {
    // Stored before any test, so a finger that lands beside the frame is tracked as well.
    fingers_[e.finger] = e.position;
    glm::vec2 pointer;
    engine::Camera* camera = engine::Camera::main(world());
    engine::Object* frame = previewFrame.get();
    if (!PrimaryPointer(pointer) || !camera || !frame) return;
    // The mask is inverted: the ray tests every layer except those in ignoreLayer.
    auto hit = engine::Raycast(world(), camera->screenPointToRay(pointer), engine::kUnlimited, ~ignoreLayer);
    if (!hit || !hit->object->compareTag(kFrameTag)) return;
    glm::vec2 local;
    if (!PointerInArea(pointer, local)) return;
    dragStarted = true;
    // Keeps the gap between finger and frame, so the frame does not jump to the finger. Frame at
    // (300, 200) and touch at (320, 210) give (-20, -10); a move to (400, 210) then puts the frame
    // at (380, 200).
    offset = frame->transform().anchoredPosition() - local;
    _updatedPosition = offset + local;
}

void PreviewController::OnFingerUp(const engine::gesture::FingerUp& e) {
    fingers_.erase(e.finger);
    // Lifting any finger ends the drag, even with another still down; only a new touch on the
    // frame starts one again.
    dragStarted = false;
}

void PreviewController::OnDragMove(const engine::gesture::DragMove& e) {
    // A move from a finger whose press was not recorded is ignored.
    if (auto it = fingers_.find(e.finger); it != fingers_.end()) it->second = e.position;
}

void PreviewController::update() {
    engine::Object* frame = previewFrame.get();
    glm::vec2 pointer, local;
    if (!dragStarted || !frame || !PrimaryPointer(pointer) || !PointerInArea(pointer, local)) return;
    _updatedPosition = offset + local;
    // The limit applies to what the frame gets, not to offset. A finger that goes past the edge
    // and comes back meets the frame at the same grip point.
    frame->transform().setAnchoredPosition(preview::KeepInside(_updatedPosition, frame->transform().size()));
}

void PreviewController::SetUpdatedSize(glm::vec2 size) {
    // Only the width is passed on; the height comes from the rule in LimitSize.
    _updatedSize = preview::LimitSize(size.x, maxWidth);
    ApplySize();
}

void PreviewController::ApplySize() {
    engine::Object* frame = previewFrame.get();
    if (!frame) return;
    // Size first, then position, because the limit on the position depends on the new size. The
    // collider follows so that the touch test in OnFingerDown matches the frame as drawn.
    frame->transform().setSize(_updatedSize);
    if (auto* collider = frame->get<engine::BoxCollider>())
        collider->setSize({_updatedSize.x, _updatedSize.y, 0});
    // A larger window may now reach past an edge.
    frame->transform().setAnchoredPosition(
        preview::KeepInside(frame->transform().anchoredPosition(), _updatedSize));
}

void PreviewController::OnPinchMove(glm::vec2 /*first*/, glm::vec2 /*second*/, float fingerDistanceDelta) {
    if (maxWidth <= 0) return;
    if (engine::Image* image = previewFrame ? previewFrame->get<engine::Image>() : nullptr)
        image->setPreserveAspect(true);
    // Each pinch step builds on the last applied size, so the deltas add up over the gesture.
    _updatedSize = preview::Pinched(_updatedSize, fingerDistanceDelta, maxWidth);
    ApplySize();
}
