#pragma once
// How a piece of text is set: face, size, alignment in its box, line spacing, and what happens
// when it does not fit. Sizes are device units (the em size); text is rasterised at the size it
// has on screen, so it stays sharp whatever the window's scale.
#include "engine/render/Fonts.h"

namespace engine {

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

enum class Overflow : uint8_t {
    Visible,   // drawn past the box
    Ellipsis,  // the last line that fits ends in "…"
    Shrink,    // set smaller, down to minSize, then an ellipsis if it still does not fit
};

struct TextStyle {
    FontFace face = FontFace::Regular;
    float size = 40;     // the size it is set at; with Shrink, the largest
    float minSize = 34;  // with Shrink, the smallest
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    float lineSpacing = 1.0f;  // times the face's own line height
    bool wrap = true;          // break lines at the box's width
    int maxLines = 0;          // 0: as many as fit
    Overflow overflow = Overflow::Ellipsis;
};

}  // namespace engine
