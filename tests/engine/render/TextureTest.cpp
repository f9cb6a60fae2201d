#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/render/PictureHeader.h"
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

std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h}) {
        for (int s : {24, 16, 8, 0}) b.push_back(uint8_t(v >> s));
    }
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, colour type, ..., a CRC nobody reaches
    return b;
}

// A JPEG start: SOI, an APP0 segment to walk over, then a baseline frame header.
std::vector<uint8_t> JpegHeader(uint16_t w, uint16_t h) {
    return {0xFF,       0xD8,
            0xFF,       0xE0,
            0x00,       0x04,
            0x00,       0x00,
            0xFF,       0xC0,
            0x00,       0x11,
            0x08,       uint8_t(h >> 8),
            uint8_t(h), uint8_t(w >> 8),
            uint8_t(w), 0x03};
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

TEST(Texture, HeadersGiveFormatAndClaimedSize) {
    auto got = ReadPictureHeader(PngHeader(300, 200));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->format, PictureFormat::Png);
    EXPECT_EQ(got->width, 300u);
    EXPECT_EQ(got->height, 200u);
    got = ReadPictureHeader(JpegHeader(1024, 768));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->format, PictureFormat::Jpeg);
    EXPECT_EQ(got->width, 1024u);
    EXPECT_EQ(got->height, 768u);
    auto real = Gradient(5, 3)->encodeJpg();
    ASSERT_TRUE(real);
    got = ReadPictureHeader(*real);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, 5u);
    EXPECT_EQ(got->height, 3u);
}

TEST(Texture, OversizedAndDamagedPicturesAreRefusedWithAReason) {
    auto good = *Gradient(16, 16)->encodePng();
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> scrambled = good;
    for (size_t i = 40; i < scrambled.size(); i += 3) scrambled[i] ^= 0x5A;
    auto bigJpeg = JpegHeader(9000, 10);
    bigJpeg.resize(4096, 0);
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"huge png", PngHeader(100000, 100000)},
        {"one side too wide", PngHeader(8193, 1)},
        {"zero height", PngHeader(10, 0)},
        {"huge jpeg", bigJpeg},
        {"jpeg without frame", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}},
        {"jpeg segment past the end", {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 0x00}},
        {"truncated png", truncated},
        {"scrambled png", scrambled},
    };
    for (const auto& [name, bytes] : cases) {
        auto got = Texture::Decode(bytes, name);
        ASSERT_FALSE(got) << name;
        // The kind tells a damaged or oversized picture from a file that cannot be read.
        EXPECT_TRUE(got.kind() == platform::ErrorKind::Corrupt || got.kind() == platform::ErrorKind::TooLarge)
            << name << ": " << platform::KindName(got.kind());
        EXPECT_NE(got.message().find(name), std::string::npos) << name << ": " << got.message();
    }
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
