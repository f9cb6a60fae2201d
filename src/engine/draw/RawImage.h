#pragma once
// RawImage: a texture shown through a rectangle of its texture coordinates (uvRect), stretched to
// the object's rectangle: downloaded pictures, thumbnails, a part of a larger picture.
#include "engine/draw/Graphic.h"
#include "engine/render/Texture.h"

namespace engine {

class RawImage : public Graphic {
  public:
    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr texture);
    UvRect uvRect() const { return uv_; }
    void setUvRect(UvRect uv);
    // Softened outline for pictures turned to any angle (see Image).
    bool smoothEdges() const { return smoothEdges_; }
    void setSmoothEdges(bool on);

    // The texture's size over the part of it shown, in canvas units (a texture pixel a unit).
    glm::vec2 preferredSize() const override;
    void setNativeSize();

    void draw(const GraphicPaint& paint) const override;

  private:
    TexturePtr texture_;
    UvRect uv_;
    bool smoothEdges_ = false;
};

}  // namespace engine
