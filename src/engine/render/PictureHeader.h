#pragma once
// Reads a picture's format and claimed size from its first bytes, without decoding it. A picture
// is refused on its header before any pixel memory is set aside, so a hostile or damaged file
// that claims 100000 x 100000 costs nothing.
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The header of a PNG (signature and IHDR) or a JPEG (the first start-of-frame segment), or
// nothing when the bytes are neither or end before the size is known.
std::optional<PictureHeader> ReadPictureHeader(std::span<const uint8_t> bytes);

}  // namespace engine
