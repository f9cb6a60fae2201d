#pragma once
// Mask: clips what lies below its object to the object's rectangle, in drawing and in hit tests
// alike (a touch outside the mask's rectangle misses what it hides). Switched off (enabled false)
// it clips nothing: lists whose cells must show past their edges switch theirs off. A turned mask
// clips to the screen box around its rectangle.
#include "engine/draw/DrawComponent.h"

namespace engine {

class Mask : public DrawComponent {
  public:
    Kind drawKind() const override { return Kind::Mask; }

    // Whether the graphic on the mask's own object is drawn (it is hit-tested either way).
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool on);

  private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
