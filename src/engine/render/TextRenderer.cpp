/*
 * Turns text into textured quads in two cached stages: a layout decides lines, positions and pixel
 * size, then each line becomes one white texture that the draw colour tints. Both caches pair a
 * list, most recently used first, with a map from key to list iterator; a hit moves its entry to
 * the front and eviction takes from the back. Layouts are bounded by count, line textures by
 * bytes. List and map must change together, or a map iterator would dangle.
 */
#include "engine/render/TextRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Affine2D.h"
#include "platform/Log.h"

namespace engine {

namespace {

// Four bytes a pixel, so a 400 x 50 line counts as 80,000 bytes against the budget.
size_t BytesOf(const Texture& t) {
    return static_cast<size_t>(t.width()) * t.height() * sizeof(Color);
}

// The text goes last, so colons in it cannot blur the fields: face 0 at 24 pixels with "a:b" gives
// "0:24:a:b".
std::string LineKey(FontFace face, int pixels, const std::string& text) {
    return std::to_string(static_cast<int>(face)) + ':' + std::to_string(pixels) + ':' + text;
}

// The numbers fill a prefix of constant length, so no text can imitate another style's key. A new
// style field that affects layout must be added here, or blocks laid out under different values
// would be shared.
std::string LayoutKey(std::string_view text, const TextStyle& s, glm::vec2 box, float scale) {
    std::string key;
    key.reserve(text.size() + 96);
    // Every field that changes the layout, as exact bit patterns, then the text itself.
    const float floats[] = {s.size, s.minSize, s.lineSpacing, box.x, box.y, scale};
    key.append(reinterpret_cast<const char*>(floats), sizeof(floats));
    const int ints[] = {static_cast<int>(s.face),
                        static_cast<int>(s.align),
                        static_cast<int>(s.valign),
                        s.wrap ? 1 : 0,
                        s.maxLines,
                        static_cast<int>(s.overflow)};
    key.append(reinterpret_cast<const char*>(ints), sizeof(ints));
    key.append(text);
    return key;
}

}  // namespace

TextRenderer::TextRenderer(FontLibrary& fonts, size_t cacheBytes) : fonts_(fonts), budget_(cacheBytes) {}

TextBlock TextRenderer::layout(std::string_view text, const TextStyle& style, glm::vec2 box,
                               float pixelScale) {
    const std::string key = LayoutKey(text, style, box, pixelScale);
    if (auto it = layoutIndex_.find(key); it != layoutIndex_.end()) {
        // Splicing relinks the node without moving it, so the iterator held in the index stays
        // valid.
        layouts_.splice(layouts_.begin(), layouts_, it->second);
        return it->second->block;
    }
    TextBlock block = LayoutText(fonts_, text, style, box, pixelScale);
    layouts_.push_front(CachedLayout{key, block});
    layoutIndex_[key] = layouts_.begin();
    if (layouts_.size() > kLayoutCacheEntries) {
        // The index entry goes first because its key is read from the node about to be destroyed.
        // Each miss adds one entry, so removing one restores the bound.
        layoutIndex_.erase(layouts_.back().key);
        layouts_.pop_back();
    }
    return block;
}

glm::vec2 TextRenderer::measure(std::string_view text, const TextStyle& style, float maxWidth,
                                float pixelScale) {
    TextStyle measuring = style;
    // Visible overflow keeps the text from being shrunk or cut, and the box height of 0 leaves it
    // unbounded, so the size is what the text wants.
    measuring.overflow = Overflow::Visible;
    measuring.wrap = style.wrap && maxWidth > 0;
    return layout(text, measuring, {maxWidth, 0}, pixelScale).size;
}

TexturePtr TextRenderer::line(FontFace face, int pixels, const std::string& text) {
    if (text.empty()) return nullptr;
    const std::string key = LineKey(face, pixels, text);
    if (auto it = lineIndex_.find(key); it != lineIndex_.end()) {
        lines_.splice(lines_.begin(), lines_, it->second);
        return it->second->texture;
    }
    TexturePtr t = rasterise(face, pixels, text);
    // Failures are not cached: the next request for the same line tries again.
    if (!t) return nullptr;
    lines_.push_front(CachedLine{key, t});
    lineIndex_[key] = lines_.begin();
    bytes_ += BytesOf(*t);
    // The one just made stays even if it alone is over the budget: it is about to be drawn.
    while (bytes_ > budget_ && lines_.size() > 1) {
        bytes_ -= BytesOf(*lines_.back().texture);
        lineIndex_.erase(lines_.back().key);
        lines_.pop_back();
    }
    return t;
}

TexturePtr TextRenderer::rasterise(FontFace face, int pixels, const std::string& text) {
    TTF_Font* font = fonts_.font(face, pixels);
    if (!font) return nullptr;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) {
        spdlog::error("cannot set text \"{}\": {}", text, TTF_GetError());
        return nullptr;
    }
    // Converted to bytes in R, G, B, A order, so that rows can be copied straight into Color
    // pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return nullptr;
    auto t = Texture::Create(rgba->w, rgba->h);
    // A line longer than a texture may be is cut at the texture's edge.
    const int w = std::min(rgba->w, t->width()), h = std::min(rgba->h, t->height());
    auto out = t->editPixels();
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        // Copied row by row because the surface's pitch may include padding, while the texture's
        // rows are packed.
        std::memcpy(out.data() + static_cast<size_t>(y) * t->width(),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(w) * sizeof(Color));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return t;
}

TextBlock TextRenderer::draw(DrawList& list, std::string_view text, const TextStyle& style,
                             const ScreenRect& box, Color color, float pixelScale) {
    TextBlock block = layout(text, style, {box.w, box.h}, pixelScale);
    const float s = block.pixelScale;
    for (const TextLine& l : block.lines) {
        TexturePtr t = line(block.face, block.pixelSize, l.text);
        if (!t) continue;
        // Snapped to whole window pixels: a glyph drawn half a pixel off is drawn blurred.
        const glm::vec2 at = glm::round((glm::vec2(box.x, box.y) + l.position) * s) / s;
        list.image(t, {at.x, at.y, t->width() / s, t->height() / s}, {color});
    }
    return block;
}

void TextRenderer::draw(DrawList& list, const TextBlock& block, const glm::mat3& transform, Color color) {
    const float s = block.pixelScale;
    for (const TextLine& l : block.lines) {
        TexturePtr t = line(block.face, block.pixelSize, l.text);
        if (!t) continue;
        // The line's offset is applied inside the transform, so lines turn and scale together as
        // one block; nothing is snapped to the pixel grid here.
        list.quad(t, transform * Translate2D(l.position), {t->width() / s, t->height() / s}, {color}, {0, 0});
    }
}

}  // namespace engine
