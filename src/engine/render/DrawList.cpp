/*
 * Gathers shapes into one shared vertex array, one index array and a list of commands that each
 * cover a run of indices. Every shape ends up in triangles() or addQuad(), which call begin() to
 * open or extend a command under the current clip, then append their geometry and raise that
 * command's index count. Clips form a stack whose top is already cut to those below it, so only
 * the top is ever consulted.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

#include "engine/render/Affine2D.h"

namespace engine {

// The 20 bytes are 8 for position, 4 for colour and 8 for uv. Padding would hold unspecified bytes
// and could make equal lists compare unequal.
static_assert(sizeof(Vertex) == 20, "Vertex must stay packed: lists are compared byte for byte");

ScreenRect ScreenRect::intersect(const ScreenRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that do not overlap give zero width or height, not a negative one: x 0 to 10
    // against x 20 to 25 gives x = 20, w = 0.
    return ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool DrawCommand::sameState(const DrawCommand& o) const {
    // The texture's version counts as state, so changed pixels start a new command even under the
    // same id.
    return textureId == o.textureId && textureVersion == o.textureVersion && blend == o.blend &&
           clipped == o.clipped && (!clipped || clip == o.clip);
}

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    // Dropping the clips too keeps an unmatched pushClip from cutting the next frame.
    clips_.clear();
}

void DrawList::pushClip(const ScreenRect& rect) {
    clips_.push_back(clips_.empty() ? rect : clips_.back().intersect(rect));
}

void DrawList::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// The caller must append its indices and raise indexCount before the next begin(), because
// firstIndex is taken from the current end of the index array. The returned reference lasts only
// until another command is added.
DrawCommand& DrawList::begin(const TexturePtr& texture, BlendMode blend) {
    DrawCommand next;
    next.textureId = texture ? texture->id() : 0;
    next.textureVersion = texture ? texture->version() : 0;
    next.blend = blend;
    next.clipped = !clips_.empty();
    if (next.clipped) next.clip = clips_.back();
    // Only the last command is considered for merging. Textures A, B, A give three commands, since
    // joining the two A runs would change what is drawn over what.
    if (!commands_.empty() && commands_.back().sameState(next)) return commands_.back();
    next.texture = texture;
    next.firstIndex = static_cast<uint32_t>(indices_.size());
    commands_.push_back(std::move(next));
    return commands_.back();
}

void DrawList::triangles(const TexturePtr& texture, std::span<const Vertex> vertices,
                         std::span<const int> indices, BlendMode blend) {
    if (indices.empty() || vertices.empty()) return;
    // Whole triangles only, and no index outside the given vertices: a bad call draws nothing
    // rather than something from another sprite.
    if (indices.size() % 3 != 0) return;
    // All checks come before begin(), so a refused call leaves no empty command behind.
    for (int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return;
    }
    auto& cmd = begin(texture, blend);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Indices are shifted to the shared array: with 4 vertices already stored, 0, 1, 2 become 4,
    // 5, 6.
    for (int i : indices) indices_.push_back(base + i);
    cmd.indexCount += static_cast<uint32_t>(indices.size());
}

void DrawList::addQuad(const TexturePtr& texture, const glm::vec2 corners[4], const UvRect& uv,
                       const Paint& paint) {
    // Corners go top left, top right, bottom right, bottom left in the quad's own frame.
    const Vertex v[4] = {
        {corners[0], paint.color, {uv.u0, uv.v0}},
        {corners[1], paint.color, {uv.u1, uv.v0}},
        {corners[2], paint.color, {uv.u1, uv.v1}},
        {corners[3], paint.color, {uv.u0, uv.v1}},
    };
    // Two triangles sharing the diagonal from top left to bottom right.
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    auto& cmd = begin(texture, paint.blend);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), std::begin(v), std::end(v));
    for (int i : kQuadIndices) indices_.push_back(base + i);
    cmd.indexCount += 6;
}

void DrawList::quad(const TexturePtr& texture, const glm::mat3& transform, glm::vec2 size, const Paint& paint,
                    glm::vec2 pivot, const UvRect& uv) {
    // A size of (100, 40) with pivot (0.5, 0.5) runs from (-50, -20) to (50, 20).
    const glm::vec2 lo = -pivot * size;
    const glm::vec2 hi = lo + size;
    const glm::vec2 corners[4] = {Apply(transform, lo), Apply(transform, {hi.x, lo.y}), Apply(transform, hi),
                                  Apply(transform, {lo.x, hi.y})};
    addQuad(texture, corners, uv, paint);
}

void DrawList::smoothQuad(const TexturePtr& texture, const glm::mat3& transform, glm::vec2 size,
                          float feather, const Paint& paint, glm::vec2 pivot, const UvRect& uv) {
    // The fringe's width is in device pixels, whatever the transform's own scale.
    const float sx = glm::length(glm::vec2(transform[0])), sy = glm::length(glm::vec2(transform[1]));
    // Without a fringe, or with an axis scaled to nothing, which the division below could not
    // take, the plain quad is drawn.
    if (feather <= 0 || sx <= 0 || sy <= 0) return quad(texture, transform, size, paint, pivot, uv);
    const glm::vec2 lo = -pivot * size;
    const glm::vec2 hi = lo + size;
    // Dividing by the scale cancels the transform's own: a feather of 1 under scale 2 is 0.5 local
    // units, which lands as 1 device pixel.
    const glm::vec2 out(feather / sx, feather / sy);
    const glm::vec2 inner[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const glm::vec2 outer[4] = {
        lo - out, {hi.x + out.x, lo.y - out.y}, hi + out, {lo.x - out.x, hi.y + out.y}};
    const glm::vec2 uvs[4] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
    Color clear = paint.color;
    // Only alpha goes to 0; keeping the tint means the fringe fades without shifting in colour.
    clear.a = 0;
    Vertex v[8];
    for (int i = 0; i < 4; ++i) {
        // The fringe repeats the edge's texels, fading out.
        v[i] = Vertex{Apply(transform, inner[i]), paint.color, uvs[i]};
        v[4 + i] = Vertex{Apply(transform, outer[i]), clear, uvs[i]};
    }
    int idx[30] = {0, 1, 2, 0, 2, 3};
    int n = 6;
    // Each side adds two triangles between inner corners a, b and outer corners A, B, the last
    // side wrapping back to corner 0. With the middle's 6 indices that makes 6 + 4 * 6 = 30.
    for (int i = 0; i < 4; ++i) {
        const int a = i, b = (i + 1) % 4, A = 4 + a, B = 4 + b;
        for (int k : {a, b, B, a, B, A}) idx[n++] = k;
    }
    triangles(texture, v, idx, paint.blend);
}

void DrawList::image(const TexturePtr& texture, const ScreenRect& r, const Paint& paint, const UvRect& uv) {
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    addQuad(texture, corners, uv, paint);
}

void DrawList::tiled(const TexturePtr& texture, const ScreenRect& r, glm::vec2 tile, const Paint& paint) {
    // A tile smaller than a pixel would make millions of quads of nothing.
    if (tile.x < 1.0f || tile.y < 1.0f || r.w <= 0 || r.h <= 0) return;
    for (float y = 0; y < r.h; y += tile.y) {
        const float h = std::min(tile.y, r.h - y);
        for (float x = 0; x < r.w; x += tile.x) {
            const float w = std::min(tile.x, r.w - x);
            // The uv shrinks with the cut, so the last copy is cropped, not squeezed. A width of
            // 120 with tiles of 50 gives pieces of 50, 50 and 20, the last showing u from 0 to
            // 0.4.
            image(texture, {r.x + x, r.y + y, w, h}, paint, {0, 0, w / tile.x, h / tile.y});
        }
    }
}

void DrawList::nineSlice(const TexturePtr& texture, const glm::mat3& transform, glm::vec2 size,
                         const Insets& border, const Insets& edge, const Paint& paint, glm::vec2 pivot) {
    // Unlike the other shapes this one needs a texture, because its pixel size turns the borders
    // into texture coordinates.
    if (!texture || size.x <= 0 || size.y <= 0) return;
    // Borders that together are wider than the card shrink in proportion, as a pill-shaped button
    // narrower than its two round ends would otherwise turn inside out.
    const float sx = edge.left + edge.right > size.x ? size.x / (edge.left + edge.right) : 1.0f;
    const float sy = edge.top + edge.bottom > size.y ? size.y / (edge.top + edge.bottom) : 1.0f;
    const glm::vec2 lo = -pivot * size;
    const float xs[4] = {lo.x, lo.x + edge.left * sx, lo.x + size.x - edge.right * sx, lo.x + size.x};
    const float ys[4] = {lo.y, lo.y + edge.top * sy, lo.y + size.y - edge.bottom * sy, lo.y + size.y};
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // These come from the unshrunk borders, so a shrunken edge still shows its whole part of the
    // picture.
    const float us[4] = {0.0f, border.left / tw, 1.0f - border.right / tw, 1.0f};
    const float vs[4] = {0.0f, border.top / th, 1.0f - border.bottom / th, 1.0f};
    // A 4 x 4 grid of shared vertices, nine quads between them.
    Vertex grid[16];
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            grid[j * 4 + i] = Vertex{Apply(transform, {xs[i], ys[j]}), paint.color, {us[i], vs[j]}};
        }
    }
    int idx[54];
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Rows are 4 vertices apart, so a + 4 is the vertex below a, and a + 5 the one
            // diagonally across. Nine quads of 6 indices fill the 54.
            const int a = j * 4 + i, b = a + 1, c = a + 5, d = a + 4;
            for (int k : {a, b, c, a, c, d}) idx[n++] = k;
        }
    }
    triangles(texture, grid, idx, paint.blend);
}

void DrawList::nineSlice(const TexturePtr& texture, const ScreenRect& r, const Insets& border,
                         const Insets& edge, const Paint& paint) {
    // The zero pivot puts the local origin at the card's top left, which the translation moves to
    // the rectangle's corner.
    nineSlice(texture, Translate2D({r.x, r.y}), {r.w, r.h}, border, edge, paint, {0.0f, 0.0f});
}

void DrawList::rect(const ScreenRect& r, Color color, BlendMode blend) {
    image(nullptr, r, Paint{color, blend});
}

void DrawList::rect(const glm::mat3& transform, glm::vec2 size, Color color, glm::vec2 pivot,
                    BlendMode blend) {
    quad(nullptr, transform, size, Paint{color, blend}, pivot);
}

// Sizes and commands are compared first, being cheap next to the geometry. The bytewise test is
// strict: 0.0 and -0.0 count as different.
bool DrawList::operator==(const DrawList& o) const {
    if (vertices_.size() != o.vertices_.size() || indices_.size() != o.indices_.size() ||
        commands_.size() != o.commands_.size()) {
        return false;
    }
    for (size_t i = 0; i < commands_.size(); ++i) {
        const auto &a = commands_[i], &b = o.commands_[i];
        if (!a.sameState(b) || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount) return false;
    }
    // Returning here also keeps memcmp from being handed the null pointers that empty vectors may
    // give.
    if (vertices_.empty()) return true;  // then there are no indices either
    return std::memcmp(vertices_.data(), o.vertices_.data(), vertices_.size() * sizeof(Vertex)) == 0 &&
           std::memcmp(indices_.data(), o.indices_.data(), indices_.size() * sizeof(int)) == 0;
}

}  // namespace engine
