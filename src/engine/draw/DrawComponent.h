#pragma once
// DrawComponent: the common base of everything the scene walk looks at when it draws a frame or
// hit-tests a point: cameras, canvases, canvas groups, graphics, masks and graphic effects.
//
// The walk meets thousands of components a frame; Component::asDrawComponent() and a switch on
// drawKind() tell it what each one is, with no cast at all.
#include "engine/core/Component.h"

namespace engine {

class DrawComponent : public Component {
  public:
    DrawComponent() { draw_ = this; }
    enum class Kind : unsigned char { Camera, Canvas, CanvasGroup, Graphic, Mask, Effect };
    virtual Kind drawKind() const = 0;

  protected:
    // Something that would be drawn differently: the next frame's list must be built again. A
    // component that is hidden or disabled draws nothing, so its changes need no new frame (showing
    // or enabling it is itself a change).
    void changed();
};

}  // namespace engine
