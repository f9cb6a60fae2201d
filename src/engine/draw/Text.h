#pragma once
// Text: UTF-8 text set in its object's rectangle: face, size in canvas units, alignment, wrapping,
// line spacing, and what happens when it does not fit (an ellipsis, or shrinking between the
// style's minSize and size before the ellipsis). It is laid out and rasterised at the size it
// really has on screen (canvas scale times the window's), so it is sharp on every device; the
// lines come from the text renderer's cache.
#include <string>
#include <string_view>

#include "engine/draw/Graphic.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"

namespace engine {

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    // The commonest changes of the style, one at a time.
    void setFontSize(float size);
    void setFace(FontFace face);
    void setAlignment(HAlign align, VAlign valign = VAlign::Middle);
    void setOverflow(Overflow overflow);
    void setWrap(bool wrap);
    void setLineSpacing(float spacing);
    // Shrink between these sizes, then the ellipsis.
    void setShrink(float minSize, float maxSize);

    // The size the text wants in canvas units: wrapped at the rectangle's width when it wraps,
    // else one line a paragraph. With a width of its own: wrapped there.
    glm::vec2 preferredSize() const override;
    glm::vec2 preferredSize(float maxWidth) const;
    // The text laid out in its rectangle as it would be drawn on this screen (sizes and places in
    // canvas units): whether it was cut, at what size it was set.
    TextBlock layout() const;

    void draw(const GraphicPaint& paint) const override;

  private:
    float unitPixels() const;  // device pixels per canvas unit here

    std::string text_;
    TextStyle style_;
};

}  // namespace engine
