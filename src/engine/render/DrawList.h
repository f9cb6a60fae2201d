#pragma once
// One frame's drawing, in the order it is to be drawn: the interface walks its canvases and fills
// a list; the renderer draws it. Positions are device pixels from the top left, y down. Texture
// coordinates run 0 to 1 across a texture from its top left. Consecutive pieces that share a
// texture, blend mode and clip are merged into one command, which keeps their order.
//
// Two lists compare equal when they would draw the same pixels: same geometry, same textures at
// the same pixel versions, same states. The renderer uses that to skip an unchanged frame.
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode : uint8_t {
    Normal,  // alpha over what lies below
    // Adds light: glows and highlights. The same picture drawn again additively, tinted with
    // k - 1 (as a fraction of white), shows it k times as bright: a glow pulse brightening a
    // piece by 30% draws it a second time tinted 0.3.
    Additive,
};

// An axis-aligned rectangle in device pixels.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    bool operator==(const ScreenRect&) const = default;
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    ScreenRect intersect(const ScreenRect& other) const;
};

// The part of a texture to show, in texture coordinates.
struct UvRect {
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
    bool operator==(const UvRect&) const = default;
};

// Border widths: of a nine-slice picture in its pixels, or of the drawn card in device pixels.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Laid out as SDL's own vertex, so the renderer hands vertices over as they are.
struct Vertex {
    glm::vec2 position;  // device pixels
    Color color;         // multiplies the texture: tint and opacity
    glm::vec2 uv;
};

// How a piece is coloured: the tint (white leaves the texture as it is) and the blend mode.
struct Paint {
    Color color = colors::kWhite;
    BlendMode blend = BlendMode::Normal;
};

// A run of triangles drawn with one texture (none for solid colour) and one set of states.
struct DrawCommand {
    TexturePtr texture;           // kept alive until the list is dropped
    uint64_t textureId = 0;       // 0: no texture
    uint64_t textureVersion = 0;  // the texture's pixels when the command was made
    BlendMode blend = BlendMode::Normal;
    bool clipped = false;
    ScreenRect clip;  // device pixels; only when `clipped`
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;

    bool sameState(const DrawCommand& other) const;
};

class DrawList {
  public:
    void clear();
    bool empty() const { return commands_.empty(); }

    // Clipping: everything added until the matching pop is cut to the rectangle, which is itself
    // cut to any clip already in force (a scroll list inside a panel).
    void pushClip(const ScreenRect& rect);
    void popClip();

    // Raw triangles; `indices` count from the start of `vertices`.
    void triangles(const TexturePtr& texture, std::span<const Vertex> vertices, std::span<const int> indices,
                   BlendMode blend = BlendMode::Normal);

    // A picture of `size` placed by `transform`: the local rectangle runs from -pivot * size to
    // (1 - pivot) * size, so a pivot of (0.5, 0.5) turns and scales a sprite about its centre.
    void quad(const TexturePtr& texture, const glm::mat3& transform, glm::vec2 size, const Paint& paint = {},
              glm::vec2 pivot = {0.5f, 0.5f}, const UvRect& uv = {});
    // The same with its outline softened: a fringe `feather` device pixels wide fades from the
    // picture's edge to nothing, so a picture turned to any angle has smooth edges rather than
    // steps. One window pixel (1 / scale) is enough; pictures whose own border is transparent
    // (cut pieces) do not need it.
    void smoothQuad(const TexturePtr& texture, const glm::mat3& transform, glm::vec2 size, float feather,
                    const Paint& paint = {}, glm::vec2 pivot = {0.5f, 0.5f}, const UvRect& uv = {});
    // An upright picture filling `rect`, showing `uv` of the texture (a raw image with a uv rect).
    void image(const TexturePtr& texture, const ScreenRect& rect, const Paint& paint = {},
               const UvRect& uv = {});
    // The texture repeated at `tile` device pixels a copy from the rectangle's top left, the last
    // row and column cut to fit.
    void tiled(const TexturePtr& texture, const ScreenRect& rect, glm::vec2 tile, const Paint& paint = {});
    // A picture stretched to any size with its borders kept: `border` in texture pixels, `edge`
    // the borders' width on screen in device pixels. Borders wider than the card are scaled down
    // together so that they meet.
    void nineSlice(const TexturePtr& texture, const glm::mat3& transform, glm::vec2 size,
                   const Insets& border, const Insets& edge, const Paint& paint = {},
                   glm::vec2 pivot = {0.0f, 0.0f});
    void nineSlice(const TexturePtr& texture, const ScreenRect& rect, const Insets& border,
                   const Insets& edge, const Paint& paint = {});
    // A solid rectangle.
    void rect(const ScreenRect& rect, Color color, BlendMode blend = BlendMode::Normal);
    void rect(const glm::mat3& transform, glm::vec2 size, Color color, glm::vec2 pivot = {0.0f, 0.0f},
              BlendMode blend = BlendMode::Normal);

    std::span<const Vertex> vertices() const { return vertices_; }
    std::span<const int> indices() const { return indices_; }
    std::span<const DrawCommand> commands() const { return commands_; }

    bool operator==(const DrawList& other) const;

  private:
    // Opens a command for the next triangles, merging with the last one when the state matches.
    DrawCommand& begin(const TexturePtr& texture, BlendMode blend);
    void addQuad(const TexturePtr& texture, const glm::vec2 corners[4], const UvRect& uv, const Paint& paint);

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<ScreenRect> clips_;
};

}  // namespace engine
