#pragma once
// Glow: light added over a graphic: its own shape drawn again additively in `color`, `intensity`
// strong (0.3 shows it 30% brighter with white), and optionally a halo of the same light
// `halo` canvas units around its edge. Joined pieces pulse with one.
#include "engine/draw/GraphicEffect.h"
#include "engine/render/Color.h"

namespace engine {

class Glow : public GraphicEffect {
  public:
    Color color() const { return color_; }
    void setColor(Color color);
    float intensity() const { return intensity_; }
    void setIntensity(float intensity);  // 0 (none) to 1
    float halo() const { return halo_; }
    void setHalo(float units);

    void drawOver(const Graphic& graphic, const GraphicPaint& paint) const override;

  private:
    Color color_ = colors::kWhite;
    float intensity_ = 0.3f;
    float halo_ = 0;
};

}  // namespace engine
