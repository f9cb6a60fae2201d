#pragma once
// Breaking text into lines and placing them in a box: wrapping at the box's width (between words,
// inside a word only when it is wider than the box), alignment, line spacing, and overflow by
// ellipsis or by shrinking. Works in the pixels the text will have on screen, so the lines are
// exactly those that the rasterised glyphs fill.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/TextStyle.h"

namespace engine {

struct TextLine {
    std::string text;
    glm::vec2 position{0, 0};  // top left, device units from the box's top left
    float width = 0;           // device units
};

struct TextBlock {
    std::vector<TextLine> lines;
    FontFace face = FontFace::Regular;
    int pixelSize = 0;       // the em size rasterised, window pixels
    float fontSize = 0;      // the em size set, device units (below style.size when shrunk)
    float pixelScale = 1;    // window pixels per device unit it was laid out for
    float lineHeight = 0;    // device units from one line's top to the next
    glm::vec2 size{0, 0};    // the lines' extent, device units: the text's preferred size
    bool truncated = false;  // lines were dropped or cut short with "…"
};

// Lays `text` out in a box of `box` device units (a side of 0 or less: unbounded that way), for a
// window showing `pixelScale` window pixels per device unit. A face that cannot be opened gives an
// empty block.
TextBlock LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style, glm::vec2 box,
                     float pixelScale);

// The size the text wants, wrapped at `maxWidth` (0 or less: one line per paragraph).
glm::vec2 MeasureText(FontLibrary& fonts, std::string_view text, const TextStyle& style, float maxWidth,
                      float pixelScale = 1.0f);

// The Unicode ellipsis that ends cut text.
inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

}  // namespace engine
