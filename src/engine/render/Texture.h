#pragma once
// A picture in memory: RGBA8 pixels on the CPU, rows from the top. Textures are shared
// (std::shared_ptr) and go with their last user; the renderer keeps a GPU copy of each one it
// draws and refreshes it when `version()` moves on, which every pixel change does.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "platform/Result.h"

namespace engine {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A rectangle of whole pixels, from the top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PixelRect&) const = default;
};

class Texture {
  public:
    // No side of a decoded or created picture may be larger: bigger pictures are refused on their
    // header, as their decoder reads it, before any memory is taken for them.
    static constexpr int kMaxSide = 8192;
    // Files larger than this are not read at all (an 8192 x 8192 JPEG is well under it).
    static constexpr size_t kMaxFileBytes = size_t{192} << 20;

    // A picture of w x h pixels, all `fill`. Sizes are clamped to 1 .. kMaxSide.
    Texture(int width, int height, Color fill = colors::kTransparent);
    static TexturePtr Create(int width, int height, Color fill = colors::kTransparent);

    // Decoding: PNG or JPEG only, told apart by their first bytes, each by a decoder of its own
    // format; short or damaged data is an error, never a picture guessed at. `origin` names the
    // source in errors.
    // Decoding and encoding share no state, so a worker thread may decode a download and hand the
    // texture over.
    static platform::Result<TexturePtr> Load(const std::string& path);
    static platform::Result<TexturePtr> Decode(std::span<const uint8_t> bytes,
                                               const std::string& origin = "memory");

    // Encoding. JPEG has no alpha: it is dropped. Quality is 1 to 100.
    platform::Result<std::vector<uint8_t>> encodePng() const;
    platform::Result<std::vector<uint8_t>> encodeJpg(int quality = kDefaultJpgQuality) const;
    // Writes beside the target and renames over it, so a failed write leaves the old file whole.
    platform::Status savePng(const std::string& path) const;
    platform::Status saveJpg(const std::string& path, int quality = kDefaultJpgQuality) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // A number no other texture of this run has; with `version()` it tells a GPU copy apart.
    uint64_t id() const { return id_; }
    // Moves on at every change of the pixels.
    uint64_t version() const { return version_; }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    // Row-major, top row first, width() pixels a row.
    std::span<const Color> pixels() const { return pixels_; }
    // Writable access: counts as a change, so take it again for each round of edits.
    std::span<Color> editPixels();
    void fill(Color c);

    // Copies `from` (clipped to the source) to (toX, toY) here (clipped to this texture).
    void copyFrom(const Texture& source, PixelRect from, int toX, int toY);
    // A new texture holding the part `rect` (clipped) of this one.
    TexturePtr crop(PixelRect rect) const;

    static constexpr int kDefaultJpgQuality = 90;

  private:
    int width_;
    int height_;
    uint64_t id_;
    uint64_t version_ = 1;
    std::vector<Color> pixels_;
};

}  // namespace engine
