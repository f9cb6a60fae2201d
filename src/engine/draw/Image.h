#pragma once
// Image: a texture drawn into its rectangle, in one of the ways interfaces want pictures:
//   Simple   stretched to the rectangle, or fitted inside it keeping its proportions
//            (preserveAspect: pictures keep their proportions, with empty bands beside them);
//   Sliced   nine-sliced: the border (in texture pixels) keeps its size, the middle stretches;
//   Tiled    repeated at its own size from the rectangle's top left;
//   Filled   only a part shown: from one side (horizontal, vertical) or a sweep round the centre
//            (radial), for bars and clocks.
// Without a texture it is a plain rectangle of its colour. Texture pixels map to canvas units by
// pixelsPerUnit (borders, tiles and the native size).
#include "engine/draw/Graphic.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ImageType : unsigned char { Simple, Sliced, Tiled, Filled };
// Radial fills start at the top and run clockwise unless told otherwise.
enum class FillMethod : unsigned char { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr texture);
    ImageType type() const { return type_; }
    void setType(ImageType type);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on);
    // Sliced: the border in texture pixels.
    Insets border() const { return border_; }
    void setBorder(Insets border);
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float ppu);  // values of 0 or less are refused

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0 .. 1
    // Horizontal fills grow from the left and vertical ones from the bottom unless reversed;
    // radial ones run clockwise unless reversed.
    bool fillReversed() const { return fillReversed_; }
    void setFillReversed(bool on);

    // Softened outline for pictures turned to any angle whose own border is not transparent.
    bool smoothEdges() const { return smoothEdges_; }
    void setSmoothEdges(bool on);

    // The rectangle's size made the texture's own (in canvas units).
    void setNativeSize();
    glm::vec2 preferredSize() const override;
    // Where a simple picture lands inside the rectangle, in local units (y up, pivot at 0): the
    // whole rectangle, or the part that keeps the picture's proportions.
    Rect drawnRect() const;

    void draw(const GraphicPaint& paint) const override;

  private:
    void drawSimple(const GraphicPaint& paint, Color color) const;
    void drawSliced(const GraphicPaint& paint, Color color) const;
    void drawTiled(const GraphicPaint& paint, Color color) const;
    void drawFilled(const GraphicPaint& paint, Color color) const;

    TexturePtr texture_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    Insets border_;
    float pixelsPerUnit_ = 1;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    bool fillReversed_ = false;
    bool smoothEdges_ = false;
};

}  // namespace engine
