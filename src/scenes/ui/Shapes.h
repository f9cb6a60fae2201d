#pragma once
// The run's drawn shapes (rounded cards, circles, the spinner's ring), made once per size and
// shared by every layout of the run. Kept on a root of the scene that survives loads, so they go
// with their World.
#include "engine/core/Component.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"

namespace engine {
class World;
}

namespace ui {

class ShapeCache : public engine::Component {
  public:
    static constexpr const char* kObjectName = "UI Shapes";

    static ShapeCache& Of(engine::World& world);

    // A rounded rectangle to draw nine-sliced with borders of `radius`.
    engine::TexturePtr card(float radius);
    engine::TexturePtr circle(int diameter);
    // Three quarters of a ring, for spinners.
    engine::TexturePtr ring(int diameter, int stroke);

  private:
    engine::ShapeLibrary shapes_;
    engine::TexturePtr ring_;
    int ringKey_ = 0;
};

// A ring of the given outer diameter and stroke, with its last quarter fading out.
engine::TexturePtr MakeSpinnerRing(int diameter, int stroke);

}  // namespace ui
