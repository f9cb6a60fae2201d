#pragma once
// Shadow: the graphic's own shape drawn again under it, in a colour, shifted by a distance in
// canvas units (x right, y up: (7, -7) falls to the lower right), optionally softened. A tray
// cell's drop shadow and the lifted look of texts are made this way.
//
// Outline: the same shape drawn four times around the graphic, a distance out along each diagonal,
// for a coloured halo; additive, it makes a glowing rim.
#include <glm/vec2.hpp>

#include "engine/draw/GraphicEffect.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

class Shadow : public GraphicEffect {
  public:
    static constexpr Color kDefaultColor{0, 0, 0, 128};

    Color effectColor() const { return color_; }
    void setEffectColor(Color color);
    glm::vec2 effectDistance() const { return distance_; }
    void setEffectDistance(glm::vec2 distance);
    // The width of the blurred edge, canvas units; 0 is a hard copy.
    float softness() const { return softness_; }
    void setSoftness(float softness);

    void drawUnder(const Graphic& graphic, const GraphicPaint& paint) const override;

  private:
    Color color_ = kDefaultColor;
    glm::vec2 distance_{1, -1};
    float softness_ = 0;
};

class Outline : public GraphicEffect {
  public:
    Color effectColor() const { return color_; }
    void setEffectColor(Color color);
    glm::vec2 effectDistance() const { return distance_; }
    void setEffectDistance(glm::vec2 distance);
    BlendMode blend() const { return blend_; }
    void setBlend(BlendMode blend);

    void drawUnder(const Graphic& graphic, const GraphicPaint& paint) const override;

  private:
    Color color_ = Shadow::kDefaultColor;
    glm::vec2 distance_{1, -1};
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
