/*
 * Converts the gestures handed to one piece into its events, setting the finger and position that
 * handlers read. A drag adds state: BeginDrag subscribes to the recognizer through SetDragging,
 * moves and the end are filtered by finger, and EndDrag raises the end and unsubscribes. Handlers
 * run inside these calls and may change the drag state.
 */
#include "board/pieces/KTTouchHandler.h"

#include "board/Board.h"
#include "engine/app/GestureInput.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "platform/Log.h"

void KTTouchHandler::start() {
    if (!object().get<engine::BoxCollider>()) {
        spdlog::error("{} must have a valid collider.", object().name());
        setEnabled(false);
    }
}

void KTTouchHandler::onDisable() {
    if (dragging_) EndDrag();
}

bool KTTouchHandler::CanHandle() const {
    const Board* board = object().getInParent<Board>(true);
    return !board || board->canHandle;
}

void KTTouchHandler::SetDragging(bool dragging) {
    dragging_ = dragging;
    engine::GestureInput* gestures = engine::GestureInput::of(world());
    if (!gestures) return;
    gestures->dragMove.unsubscribe(this, &KTTouchHandler::OnFingerDragMove);
    gestures->dragEnd.unsubscribe(this, &KTTouchHandler::OnFingerDragEnd);
    if (dragging) {
        gestures->dragMove.subscribe(this, &KTTouchHandler::OnFingerDragMove);
        gestures->dragEnd.subscribe(this, &KTTouchHandler::OnFingerDragEnd);
    }
}

bool KTTouchHandler::BeginDrag(int fingerIndex, glm::vec2 position) {
    if (!CanHandle()) return false;
    isPieceFetched = false;
    if (dragging_) return false;
    SetFinger(fingerIndex, position);
    // Dragging goes on before the raise, so a handler can refuse the drag by switching it off and
    // have that last.
    SetDragging(true);
    OnDragBegin.raise(this);
    return true;
}

bool KTTouchHandler::EndDrag() {
    if (!dragging_) return false;
    // Handlers still find Dragging() true and the finger set. If one disables the component, this
    // class's onDisable would come back in here and raise the end twice, which KTTileHandler
    // avoids with its own onDisable.
    OnDragEnd.raise(this);
    SetDragging(false);
    fingerIndex_ = kNoFinger;
    return true;
}

// Leaves the finger index set afterwards, so FingerIndex() does not tell whether a drag is
// running; Dragging() does.
bool KTTouchHandler::RaiseTap(int fingerIndex, glm::vec2 position, int /*tapCount*/) {
    SetFinger(fingerIndex, position);
    OnTap.raise(this);
    return true;
}

bool KTTouchHandler::RaiseLongPress(int fingerIndex, glm::vec2 position) {
    SetFinger(fingerIndex, position);
    OnLongPress.raise(this);
    return true;
}

bool KTTouchHandler::RaiseFingerUp(int fingerIndex, glm::vec2 position, double /*secondsHeld*/) {
    SetFinger(fingerIndex, position);
    OnFingerUp.raise(this);
    return true;
}

bool KTTouchHandler::RaiseFingerDown(int fingerIndex, glm::vec2 position) {
    SetFinger(fingerIndex, position);
    OnFingerDown.raise(this);
    return true;
}

void KTTouchHandler::OnFingerDragMove(const engine::gesture::DragMove& move) {
    if (!dragging_ || move.finger != fingerIndex_) return;
    fingerPos_ = move.position;
    moveDelta_ = move.delta;
    OnDragMove.raise(this);
}

void KTTouchHandler::OnFingerDragEnd(const engine::gesture::DragEnd& end) {
    if (!dragging_ || end.finger != fingerIndex_) return;
    fingerPos_ = end.position;
    EndDrag();
}
