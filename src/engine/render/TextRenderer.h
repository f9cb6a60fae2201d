#pragma once
// Sets text into draw lists. Each line is rasterised once, white, at the pixel size it has on
// screen, and tinted by the vertex colour when drawn; lines and layouts are cached by what makes
// them (text, face, pixel size, box). The caches are bounded: an entry dropped from them frees its
// texture as soon as no draw list still holds it.
#include <glm/mat3x3.hpp>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"

namespace engine {

class TextRenderer {
  public:
    static constexpr size_t kDefaultCacheBytes = size_t{48} << 20;
    static constexpr size_t kLayoutCacheEntries = 1024;

    explicit TextRenderer(FontLibrary& fonts, size_t cacheBytes = kDefaultCacheBytes);

    // Layout and measure, cached; `pixelScale` is window pixels per device unit.
    TextBlock layout(std::string_view text, const TextStyle& style, glm::vec2 box, float pixelScale);
    glm::vec2 measure(std::string_view text, const TextStyle& style, float maxWidth, float pixelScale = 1.0f);

    // Lays out and draws `text` into `box` (device pixels), its lines on the window's pixel grid.
    TextBlock draw(DrawList& list, std::string_view text, const TextStyle& style, const ScreenRect& box,
                   Color color, float pixelScale);
    // Draws a block laid out before, its box's top left at the transform's origin (turned or
    // scaled text; a scaled block is sharpest laid out at the scale it is drawn at).
    void draw(DrawList& list, const TextBlock& block, const glm::mat3& transform, Color color);

    // One line, white on transparent, rasterised at `pixels`; none for empty text or a face
    // that cannot be opened.
    TexturePtr line(FontFace face, int pixels, const std::string& text);

    size_t cachedLines() const { return lines_.size(); }
    size_t cachedBytes() const { return bytes_; }

  private:
    struct CachedLine {
        std::string key;
        TexturePtr texture;
    };
    struct CachedLayout {
        std::string key;
        TextBlock block;
    };

    TexturePtr rasterise(FontFace face, int pixels, const std::string& text);

    FontLibrary& fonts_;
    size_t budget_;
    size_t bytes_ = 0;
    // Most recently used first.
    std::list<CachedLine> lines_;
    std::unordered_map<std::string, std::list<CachedLine>::iterator> lineIndex_;
    std::list<CachedLayout> layouts_;
    std::unordered_map<std::string, std::list<CachedLayout>::iterator> layoutIndex_;
};

}  // namespace engine
