#pragma once
// KTTouchHandler: a piece's touch component. The piece gesture dispatcher hands it the gestures of
// the finger that picked it; it turns them into this one piece's events (drag begin, move and end,
// tap, long press, finger up and down), each passing the component itself with the finger's index
// and position set. While its piece is dragged it follows its own finger's drag moves and drag end
// from the gesture recognizer and ignores every other finger, so several fingers can drag several
// pieces at once. The piece behaviour (KTTileHandler) derives from it.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/GestureEvent.h"

class KTTouchHandler : public engine::Component {
  public:
    using TouchEvent = engine::Event<KTTouchHandler*>;
    static constexpr int kNoFinger = -1;

    TouchEvent OnDragBegin;
    TouchEvent OnDragMove;
    TouchEvent OnDragEnd;
    TouchEvent OnTap;
    TouchEvent OnLongPress;
    TouchEvent OnFingerUp;
    TouchEvent OnFingerDown;

    int tapCount = 1;
    // The piece has just been pulled out of the tray; every BeginDrag clears it.
    bool isPieceFetched = false;

    int FingerIndex() const { return fingerIndex_; }
    glm::vec2 FingerPos() const { return fingerPos_; }
    glm::vec2 MoveDelta() const { return moveDelta_; }
    bool Dragging() const { return dragging_; }
    // Listens to the finger's drags exactly while the value is true, and never twice.
    void SetDragging(bool dragging);

    // False while the board refuses drags (the collect power-up), or when already dragging.
    bool BeginDrag(int fingerIndex, glm::vec2 position);
    bool EndDrag();
    bool RaiseTap(int fingerIndex, glm::vec2 position, int tapCount);
    bool RaiseLongPress(int fingerIndex, glm::vec2 position);
    bool RaiseFingerUp(int fingerIndex, glm::vec2 position, double secondsHeld);
    bool RaiseFingerDown(int fingerIndex, glm::vec2 position);

    // The recognizer's per-finger drag events, heard only while dragging.
    void OnFingerDragMove(const engine::gesture::DragMove& move);
    void OnFingerDragEnd(const engine::gesture::DragEnd& end);

  protected:
    void start() override;
    void onDisable() override;
    // Whether drags may begin on this board now (KTTouchHandler::canHandle of the board).
    bool CanHandle() const;

  private:
    void SetFinger(int fingerIndex, glm::vec2 position) {
        fingerIndex_ = fingerIndex;
        fingerPos_ = position;
    }

    int fingerIndex_ = kNoFinger;
    glm::vec2 fingerPos_{0, 0};
    glm::vec2 moveDelta_{0, 0};
    bool dragging_ = false;
};
