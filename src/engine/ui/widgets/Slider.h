#pragma once
// Slider: a value between min and max, shown by a fill and a handle, set by pressing and dragging
// along it. Made not interactable it is a bar that only shows its value: a progress bar.
//
// The fill is either an Image of the Filled type (its fill amount follows the value) or a
// rectangle stretched from the start of its parent to the value; the handle is centred on the
// value within its parent. The value comes from the pointer's place in the handle's parent (or the
// fill's, without a handle). A press on the handle keeps the handle where the finger took it,
// rather than jumping it under the finger. Whole numbers round every value set.
#include "engine/core/Event.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Slider : public Selectable, public DragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Either bound may be set first; the value is clamped to the range anew.
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    float value() const { return value_; }
    void setValue(float value) { set(value, true); }
    void setValueWithoutNotify(float value) { set(value, false); }
    // 0 at min, 1 at max.
    float normalizedValue() const;
    void setNormalizedValue(float value);

    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    Object* fillRect() const { return fill_.get(); }
    void setFillRect(Object* fill);
    Object* handleRect() const { return handle_.get(); }
    void setHandleRect(Object* handle);

    void onPointerDown(PointerEvent& event) override;
    void onInitializePotentialDrag(PointerEvent& event) override;
    void onBeginDrag(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onEndDrag(PointerEvent& event) override;

  private:
    void set(float value, bool notify);
    float clampValue(float value) const;
    void showValue();
    int axis() const;
    bool reversed() const;
    // The value under the finger, keeping the offset of a press on the handle.
    void follow(const PointerEvent& event);
    Object* track() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Handle<Object> fill_;
    Handle<Object> handle_;
    float grabOffset_ = 0;  // along the axis, in the track's units: finger minus handle centre
};

}  // namespace engine
