#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// A picture with a different colour in every pixel, so a flipped, shifted or swapped-channel
// round trip cannot pass by accident.
TexturePtr Gradient(int w, int h) {
    auto t = Texture::Create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            t->setPixel(x, y, Color{uint8_t(x * 7), uint8_t(y * 11), uint8_t(x + y), uint8_t(255 - x)});
        }
    }
    return t;
}

uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBig32(std::vector<uint8_t>& b, uint32_t v) {
    for (int s : {24, 16, 8, 0}) b.push_back(uint8_t(v >> s));
}

// A PNG signature and a whole IHDR chunk, its CRC right, claiming w x h: what a decoder reads
// before it takes any memory for the pixels.
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    PutBig32(b, w);
    PutBig32(b, h);
    b.insert(b.end(), {8, 6, 0, 0, 0});  // 8 bits RGBA, deflate, no filter choice, not interlaced
    PutBig32(b, Crc32(b.data() + 12, 17));
    return b;
}

// Where a JPEG's frame header puts its height and width: after the marker FF C0, its length and
// the precision byte.
size_t FrameSizeAt(const std::vector<uint8_t>& jpeg) {
    for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return i + 5;
    }
    ADD_FAILURE() << "no baseline frame header";
    return 0;
}

// Our own small JPEG with another size written into its frame header: the stream holds far fewer
// pixels than it claims.
std::vector<uint8_t> JpegClaiming(uint16_t w, uint16_t h) {
    auto jpeg = *Gradient(16, 16)->encodeJpg();
    const size_t at = FrameSizeAt(jpeg);
    jpeg[at] = uint8_t(h >> 8);
    jpeg[at + 1] = uint8_t(h);
    jpeg[at + 2] = uint8_t(w >> 8);
    jpeg[at + 3] = uint8_t(w);
    return jpeg;
}

// A PNG as picture tools write them, with a text chunk before the pixels, cut after `keep` bytes:
// inside the text chunk, before the decoder has even reached the pixels.
std::vector<uint8_t> PngWithTextCutAt(size_t keep) {
    const auto png = *Gradient(16, 16)->encodePng();
    constexpr size_t kAfterHeader = 33;  // signature and IHDR
    std::vector<uint8_t> chunk = {'t', 'E', 'X', 't'};
    const std::string text = std::string("Comment") + '\0' + std::string(32, 'a');
    chunk.insert(chunk.end(), text.begin(), text.end());
    std::vector<uint8_t> b(png.begin(), png.begin() + kAfterHeader);
    PutBig32(b, static_cast<uint32_t>(text.size()));
    b.insert(b.end(), chunk.begin(), chunk.end());
    PutBig32(b, Crc32(chunk.data(), chunk.size()));
    b.insert(b.end(), png.begin() + kAfterHeader, png.end());
    b.resize(std::min(keep, b.size()));
    return b;
}

// A JPEG that shows a reader walking its segments one frame size and the decoder another: the
// bytes FF 00 after the start are padding to the decoder, which goes on to the next FF; a walker
// that takes 00 for a marker reads the length 6 after it and lands on a 5 x 7 frame header, which
// the decoder sees as the body of an APP1 segment. Then comes `real` after its own start, with
// the frame the decoder uses.
std::vector<uint8_t> JpegHidingItsSize(const std::vector<uint8_t>& real) {
    std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0x00, 0x00, 0x06, 0xFF, 0xE1, 0x00, 0x0B,
                              0xFF, 0xC0, 0x00, 0x07, 0x08, 0x00, 0x07, 0x00, 0x05};
    b.insert(b.end(), real.begin() + 2, real.end());
    return b;
}

// Starts as a JPEG with a 257 x 257 frame header (no zero byte anywhere, as a text search wants)
// and goes on as a drawing in text of the same size, for a decoder that chooses the format by
// looking for one it knows.
std::vector<uint8_t> JpegHoldingADrawing() {
    std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xC0, 0x01, 0x11, 0x08, 0x01, 0x01, 0x01, 0x01, 0x03};
    const std::string drawing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="257" height="257">)"
                                R"(<rect width="257" height="257" fill="red"/></svg>)";
    b.insert(b.end(), drawing.begin(), drawing.end());
    return b;
}

std::vector<uint8_t> Deflated(const std::string& text) {
    uLongf size = compressBound(text.size());
    std::vector<uint8_t> out(size);
    compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9);
    out.resize(size);
    return out;
}

void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    PutBig32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> chunk(type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    png.insert(png.end(), chunk.begin(), chunk.end());
    PutBig32(png, Crc32(chunk.data(), chunk.size()));
}

// A 1 x 1 PNG of a few tens of kilobytes whose compressed text chunk inflates to `textBytes`.
std::vector<uint8_t> PngWithInflatingText(size_t textBytes) {
    std::vector<uint8_t> png = PngHeader(1, 1);
    std::vector<uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};  // keyword, deflate
    const auto inflating = Deflated(std::string(textBytes, 'a'));
    text.insert(text.end(), inflating.begin(), inflating.end());
    PutChunk(png, "zTXt", text);
    PutChunk(png, "IDAT", Deflated(std::string(5, '\0')));  // no filter, one transparent pixel
    PutChunk(png, "IEND", {});
    return png;
}

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("tessora-render-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

TEST(Texture, PngRoundTripKeepsEveryPixelAndAlpha) {
    auto original = Gradient(37, 21);
    auto png = original->encodePng();
    ASSERT_TRUE(png) << png.message();
    auto back = Texture::Decode(*png);
    ASSERT_TRUE(back) << back.message();
    ASSERT_EQ((*back)->width(), 37);
    ASSERT_EQ((*back)->height(), 21);
    EXPECT_TRUE(std::equal(original->pixels().begin(), original->pixels().end(), (*back)->pixels().begin()));
}

TEST(Texture, JpgRoundTripThroughAFileIsCloseAndOpaque) {
    TempDir dir;
    auto original = Texture::Create(64, 48, Color{200, 40, 90, 255});
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 48; ++y) original->setPixel(x, y, Color{20, 160, 220, 255});
    }
    ASSERT_TRUE(original->saveJpg(dir.file("p.jpg"), 95));
    auto back = Texture::Load(dir.file("p.jpg"));
    ASSERT_TRUE(back) << back.message();
    ASSERT_EQ((*back)->width(), 64);
    for (auto [x, y, want] :
         {std::tuple{8, 24, Color{20, 160, 220, 255}}, {56, 24, Color{200, 40, 90, 255}}}) {
        const Color got = (*back)->pixel(x, y);
        EXPECT_NEAR(got.r, want.r, 8);
        EXPECT_NEAR(got.g, want.g, 8);
        EXPECT_NEAR(got.b, want.b, 8);
        EXPECT_EQ(got.a, 255);
    }
    // Nothing beside the picture: the temporary it was written through is gone.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path), std::filesystem::directory_iterator()),
        1);
}

TEST(Texture, EachFormatDecodesToTheSizeItsHeaderClaims) {
    for (auto [w, h] : {std::pair{300, 200}, {5, 3}, {1, 1}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        for (bool jpeg : {false, true}) {
            auto picture = Gradient(w, h);
            auto bytes = jpeg ? picture->encodeJpg() : picture->encodePng();
            ASSERT_TRUE(bytes) << bytes.message();
            auto back = Texture::Decode(*bytes);
            ASSERT_TRUE(back) << back.message();
            EXPECT_EQ((*back)->width(), w);
            EXPECT_EQ((*back)->height(), h);
        }
    }
}

TEST(Texture, OversizedAndDamagedPicturesAreRefusedWithAReason) {
    auto good = *Gradient(16, 16)->encodePng();
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> scrambled = good;
    for (size_t i = 40; i < scrambled.size(); i += 3) scrambled[i] ^= 0x5A;
    auto goodJpeg = *Gradient(16, 16)->encodeJpg();
    std::vector<uint8_t> truncatedJpeg(goodJpeg.begin(), goodJpeg.begin() + goodJpeg.size() * 3 / 4);
    using platform::ErrorKind;
    const std::vector<std::tuple<std::string, std::vector<uint8_t>, ErrorKind>> cases = {
        {"empty", {}, ErrorKind::Corrupt},
        {"text", {'h', 'e', 'l', 'l', 'o'}, ErrorKind::Corrupt},
        {"huge png", PngHeader(100000, 100000), ErrorKind::TooLarge},
        {"one side too wide", PngHeader(8193, 1), ErrorKind::TooLarge},
        {"zero height", PngHeader(10, 0), ErrorKind::Corrupt},
        {"png header alone", PngHeader(16, 16), ErrorKind::Corrupt},
        {"huge jpeg", JpegClaiming(9000, 10), ErrorKind::TooLarge},
        {"jpeg without frame", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}, ErrorKind::Corrupt},
        {"jpeg segment past the end", {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 0x00}, ErrorKind::Corrupt},
        {"truncated png", truncated, ErrorKind::Corrupt},
        {"scrambled png", scrambled, ErrorKind::Corrupt},
        {"truncated jpeg", truncatedJpeg, ErrorKind::Corrupt},
        // These once froze the game, took gigabytes, or made a picture of what was no JPEG.
        {"png cut after 60 bytes", PngWithTextCutAt(60), ErrorKind::Corrupt},
        {"jpeg hiding a 9000 x 9000 frame after FF 00", JpegHidingItsSize(JpegClaiming(9000, 9000)),
         ErrorKind::Corrupt},
        {"jpeg hiding its frame after FF 00", JpegHidingItsSize(*Gradient(5, 7)->encodeJpg()),
         ErrorKind::Corrupt},
        {"jpeg holding a drawing", JpegHoldingADrawing(), ErrorKind::Corrupt},
    };
    for (const auto& [name, bytes, kind] : cases) {
        auto got = Texture::Decode(bytes, name);
        ASSERT_FALSE(got) << name;
        // The kind tells a damaged or oversized picture from a file that cannot be read.
        EXPECT_STREQ(platform::KindName(got.kind()), platform::KindName(kind))
            << name << ": " << got.message();
        EXPECT_NE(got.message().find(name), std::string::npos) << name << ": " << got.message();
    }
    // Text the game never reads is kept by the decoder; inflated, it is bounded like the pixels.
    auto inflating = Texture::Decode(PngWithInflatingText(size_t{32} << 20), "inflating text");
    ASSERT_FALSE(inflating);
    EXPECT_EQ(inflating.kind(), platform::ErrorKind::TooLarge) << inflating.message();
    auto modest = Texture::Decode(PngWithInflatingText(1000), "modest text");
    ASSERT_TRUE(modest) << modest.message();
    EXPECT_EQ((*modest)->pixel(0, 0), colors::kTransparent);
    // The same PNG whole decodes: the text chunk itself is nothing to refuse.
    auto whole = Texture::Decode(PngWithTextCutAt(SIZE_MAX), "whole");
    ASSERT_TRUE(whole) << whole.message();
    EXPECT_EQ((*whole)->width(), 16);
    TempDir dir;
    EXPECT_EQ(Texture::Load(dir.file("missing.png")).kind(), platform::ErrorKind::NotFound);
}

TEST(Texture, PixelsReadWriteCopyAndCountChanges) {
    auto t = Texture::Create(4, 3, Color{1, 2, 3, 4});
    const uint64_t v0 = t->version();
    t->setPixel(2, 1, colors::kWhite);
    EXPECT_EQ(t->pixel(2, 1), colors::kWhite);
    EXPECT_EQ(t->pixels()[1 * 4 + 2], colors::kWhite);  // rows from the top, 4 pixels a row
    EXPECT_GT(t->version(), v0);
    // Out of range: reads give transparent, writes change nothing.
    const uint64_t v1 = t->version();
    t->setPixel(-1, 0, colors::kBlack);
    t->setPixel(4, 0, colors::kBlack);
    EXPECT_EQ(t->pixel(0, 3), colors::kTransparent);
    EXPECT_EQ(t->version(), v1);
    t->editPixels()[0] = colors::kBlack;
    EXPECT_GT(t->version(), v1);

    auto src = Gradient(10, 10);
    auto dst = Texture::Create(6, 6);
    // Half outside the target on the left and top: only the overlapping part lands.
    dst->copyFrom(*src, {2, 3, 5, 5}, -1, -2);
    EXPECT_EQ(dst->pixel(0, 0), src->pixel(3, 5));
    EXPECT_EQ(dst->pixel(3, 2), src->pixel(6, 7));
    EXPECT_EQ(dst->pixel(4, 0), colors::kTransparent);
    EXPECT_EQ(dst->pixel(0, 3), colors::kTransparent);
    auto part = src->crop({8, 8, 5, 5});  // cut to the 2 x 2 that exists
    EXPECT_EQ(part->width(), 2);
    EXPECT_EQ(part->height(), 2);
    EXPECT_EQ(part->pixel(1, 1), src->pixel(9, 9));
    EXPECT_NE(part->id(), src->id());
}

TEST(Shapes, RoundedRectShadowAndCircleHaveTheirShapeInAlpha) {
    auto card = MakeRoundedRect(64, 40, 12);
    EXPECT_EQ(card->pixel(32, 20), colors::kWhite);  // inside
    EXPECT_EQ(card->pixel(0, 0).a, 0);               // the corner is cut away
    EXPECT_EQ(card->pixel(32, 0).a, 255);            // the straight edge runs along the border
    const uint8_t arc = card->pixel(3, 3).a;         // on the arc, partly covered: anti-aliased
    EXPECT_GT(arc, 0);
    EXPECT_LT(arc, 255);

    const float blur = 6;
    const int pad = ShadowPadding(blur);
    auto shadow = MakeSoftShadow(64, 40, 12, blur);
    EXPECT_EQ(shadow->width(), 64 + 2 * pad);
    EXPECT_EQ(shadow->pixel(pad + 32, pad + 20), colors::kBlack);
    EXPECT_EQ(shadow->pixel(0, 0).a, 0);
    // The density falls off smoothly across the edge.
    const int y = pad + 20;
    EXPECT_GT(shadow->pixel(pad - 4, y).a, shadow->pixel(pad - 8, y).a);
    EXPECT_GT(shadow->pixel(pad + 4, y).a, shadow->pixel(pad, y).a);
    EXPECT_NEAR(shadow->pixel(pad, y).a, 128, 8);

    auto dot = MakeCircle(20);
    EXPECT_EQ(dot->pixel(10, 10).a, 255);
    EXPECT_EQ(dot->pixel(0, 0).a, 0);
    EXPECT_EQ(dot->pixel(1, 10).a, 255);

    ShapeLibrary shapes;
    EXPECT_EQ(shapes.roundedRect(64, 40, 12), shapes.roundedRect(64, 40, 12));
    EXPECT_NE(shapes.roundedRect(64, 40, 12), shapes.roundedRect(64, 40, 10));
    EXPECT_EQ(shapes.circle(20), shapes.circle(20));
}

}  // namespace
}  // namespace engine
