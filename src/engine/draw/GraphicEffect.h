#pragma once
// GraphicEffect: something drawn with the graphic on the same object, from the graphic's own
// shape: shadows under it, outlines and glows over or around it. Effects draw in the order they
// were added.
#include "engine/draw/DrawComponent.h"
#include "engine/draw/Graphic.h"

namespace engine {

class GraphicEffect : public DrawComponent {
  public:
    Kind drawKind() const override { return Kind::Effect; }

    // Drawn before the graphic (so under it) and after it (so over it).
    virtual void drawUnder(const Graphic& /*graphic*/, const GraphicPaint& /*paint*/) const {}
    virtual void drawOver(const Graphic& /*graphic*/, const GraphicPaint& /*paint*/) const {}
};

}  // namespace engine
