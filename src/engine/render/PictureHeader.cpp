#include "engine/render/PictureHeader.h"

#include <array>
#include <cstring>

namespace engine {

namespace {

constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Signature, then the first chunk's length and type, then IHDR's width and height.
constexpr size_t kPngHeaderBytes = 24;

uint32_t Big32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t Big16(const uint8_t* p) {
    return (uint32_t{p[0]} << 8) | uint32_t{p[1]};
}

std::optional<PictureHeader> ReadPng(std::span<const uint8_t> b) {
    if (b.size() < kPngHeaderBytes) return std::nullopt;
    if (std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return PictureHeader{PictureFormat::Png, Big32(b.data() + 16), Big32(b.data() + 20)};
}

// Start-of-frame markers carry the size: C0 to CF, except C4 (Huffman tables), C8 (reserved) and
// CC (arithmetic coding conditions), which share the range.
bool IsStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, with no length after them.
bool IsStandalone(uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

std::optional<PictureHeader> ReadJpeg(std::span<const uint8_t> b) {
    size_t pos = 2;  // after the start-of-image marker
    while (pos + 1 < b.size()) {
        if (b[pos] != 0xFF) return std::nullopt;
        // Any number of 0xFF fill bytes may come before a marker.
        while (pos < b.size() && b[pos] == 0xFF) ++pos;
        if (pos >= b.size()) return std::nullopt;
        const uint8_t marker = b[pos++];
        if (IsStandalone(marker)) continue;
        // End of image, or the start of scan data without a frame header first: nothing to read.
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
        if (pos + 2 > b.size()) return std::nullopt;
        const uint32_t length = Big16(b.data() + pos);
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (length < 7 || pos + 7 > b.size()) return std::nullopt;
            return PictureHeader{PictureFormat::Jpeg, Big16(b.data() + pos + 5), Big16(b.data() + pos + 3)};
        }
        pos += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::span<const uint8_t> bytes) {
    if (bytes.size() >= kPngSignature.size() &&
        std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) == 0) {
        return ReadPng(bytes);
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ReadJpeg(bytes);
    return std::nullopt;
}

}  // namespace engine
