/*
 * Checks the vertices an image produces in each of its drawing modes: stretched, fitted to its
 * proportions, sliced, tiled, filled and without a texture. The fixture puts one image in the
 * middle of the screen, builds the draw list afresh on every draw() and measures the result, so a
 * test can change a setting and look again at once. Expected positions are device pixels worked
 * out from the screen's centre and the image's size.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/draw/DrawFixture.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

// An image in the middle of a tablet's overlay canvas, where a canvas unit is a device pixel and
// the rectangle's centre is the screen's (1024, 768).
class ImageDrawing : public DrawScene {
  protected:
    Image& image(glm::vec2 size, TexturePtr texture) {
        Image& i = box(overlay("Canvas").object(), "Image", 255, {0, 0}, size);
        i.setColor(colors::kWhite);
        i.setTexture(std::move(texture));
        return i;
    }
    // Returns the fixture drawer's own list, which the next draw() or extent() builds again; read
    // what you need before calling either.
    const DrawList& draw() {
        drawer.build(world);
        return drawer.list();
    }
    // The device-pixel box around everything drawn.
    ScreenRect extent() {
        // The limits start inside out so that the first vertex sets both. With nothing drawn they
        // stay so and the width comes out negative, so call this only when something is drawn.
        glm::vec2 lo{1e9f}, hi{-1e9f};
        for (const Vertex& v : draw().vertices()) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    SceneDrawer drawer;
};

struct FitCase {
    const char* name;
    glm::ivec2 texture;
    glm::vec2 box;
    // The picture grows by the smaller of the two box-to-texture ratios and stays centred. For
    // 200x100 in 400x400 that is min(2, 4) = 2, giving 400x200 with its corner at 1024 - 200 = 824
    // and 768 - 100 = 668.
    ScreenRect drawn;
};

class PreserveAspect : public ImageDrawing, public ::testing::WithParamInterface<FitCase> {};

TEST_P(PreserveAspect, PicturesKeepTheirProportionsInsideTheirBox) {
    const FitCase& c = GetParam();
    Image& i = image(c.box, Texture::Create(c.texture.x, c.texture.y, colors::kWhite));
    // Stretched, it fills the box.
    EXPECT_EQ(extent(), (ScreenRect{1024 - c.box.x / 2, 768 - c.box.y / 2, c.box.x, c.box.y}));
    i.setPreserveAspect(true);
    const ScreenRect r = extent();
    EXPECT_NEAR(r.x, c.drawn.x, kEps);
    EXPECT_NEAR(r.y, c.drawn.y, kEps);
    EXPECT_NEAR(r.w, c.drawn.w, kEps);
    EXPECT_NEAR(r.h, c.drawn.h, kEps);
    // The whole picture shows, top side up.
    const auto v = draw().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].uv, glm::vec2(0, 0));
    EXPECT_NEAR(v[0].position.y, r.y, kEps);
    EXPECT_EQ(v[2].uv, glm::vec2(1, 1));
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Fits, PreserveAspect,
    ::testing::Values(FitCase{"WideInSquare", {200, 100}, {400, 400}, {824, 668, 400, 200}},
                      FitCase{"TallInWide", {100, 300}, {600, 300}, {974, 618, 100, 300}},
                      FitCase{"SameShape", {64, 48}, {320, 240}, {864, 648, 320, 240}},
                      FitCase{"Panorama", {3000, 1000}, {300, 300}, {874, 718, 300, 100}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ImageDrawing, NineSliceKeepsTheBorderAndStretchesTheMiddle) {
    world.setScreen(kPhone);  // 0.703125 device pixels a canvas unit
    const float s = 1080 / 1536.0f;
    Image& card = image({300, 120}, Texture::Create(30, 30, colors::kWhite));
    card.setType(ImageType::Sliced);
    card.setBorder({10, 10, 10, 10});
    card.setPixelsPerUnit(0.5f);  // a texture pixel spans two canvas units: a 20-unit border
    const glm::vec2 centre{960, 540};
    const float left = centre.x - 150 * s, top = centre.y - 60 * s;
    // Neighbouring slices share their edges, so a set boils the vertices down to the four grid
    // lines of each axis. Rounding to thousandths merges values that differ only by float error.
    // The left edge is 960 - 150 * 0.703125 = 854.531 and the border ends 14.0625 pixels further
    // on.
    std::set<float> xs, ys, us;
    for (const Vertex& v : draw().vertices()) {
        xs.insert(std::round(v.position.x * 1000) / 1000);
        ys.insert(std::round(v.position.y * 1000) / 1000);
        us.insert(std::round(v.uv.x * 1000) / 1000);
    }
    auto rounded = [](float f) { return std::round(f * 1000) / 1000; };
    EXPECT_THAT(xs, ::testing::ElementsAre(rounded(left), rounded(left + 20 * s), rounded(left + 280 * s),
                                           rounded(left + 300 * s)));
    EXPECT_THAT(ys, ::testing::ElementsAre(rounded(top), rounded(top + 20 * s), rounded(top + 100 * s),
                                           rounded(top + 120 * s)));
    // The border takes 10 of the texture's 30 pixels on each side, hence thirds, however wide the
    // card is.
    EXPECT_THAT(us, ::testing::ElementsAre(0.0f, rounded(1 / 3.0f), rounded(2 / 3.0f), 1.0f));
}

TEST_F(ImageDrawing, TiledRepeatsAtItsOwnSizeAndCutsTheLastCopy) {
    Image& floor = image({250, 100}, Texture::Create(100, 100, colors::kWhite));
    floor.setType(ImageType::Tiled);
    const auto v = draw().vertices();
    ASSERT_EQ(v.size(), 12u);  // three copies
    // Vertices 8 to 11 are the third copy. It starts 200 pixels in and has 50 of its 100 left, so
    // its right edge samples the texture at one half.
    EXPECT_NEAR(v[8].position.x, 1024 - 125 + 200, kEps);
    EXPECT_NEAR(v[9].position.x, 1024 + 125, kEps);
    EXPECT_NEAR(v[9].uv.x, 0.5f, kEps);
    // A speck of a texture in a large rectangle grows rather than making thousands of copies.
    floor.setTexture(Texture::Create(1, 1, colors::kWhite));
    // Copies of one pixel would number 250 * 100 = 25000; the bound allows 64 each way, at four
    // vertices a copy.
    EXPECT_LE(draw().vertices().size(), 4u * 64 * 64);
}

TEST_F(ImageDrawing, FilledShowsAPartFromASideOrASweep) {
    Image& bar = image({400, 100}, Texture::Create(8, 8, colors::kWhite));
    bar.setType(ImageType::Filled);
    bar.setFillAmount(0.25f);
    // A quarter of 400 is 100 pixels from the left edge at 824; reversed, the same width ends at
    // the right edge, so it starts at 1124.
    EXPECT_EQ(extent(), (ScreenRect{824, 718, 100, 100}));
    // The texture is cut along with the rectangle, not squeezed into it.
    EXPECT_NEAR(draw().vertices()[1].uv.x, 0.25f, kEps);
    bar.setFillReversed(true);
    EXPECT_EQ(extent(), (ScreenRect{1124, 718, 100, 100}));
    bar.setFillMethod(FillMethod::Vertical);
    bar.setFillReversed(false);
    EXPECT_EQ(extent(), (ScreenRect{824, 793, 400, 25}));  // from the bottom up

    // A quarter of a clock: from straight up round to the right, through the top right corner.
    bar.setFillMethod(FillMethod::Radial360);
    const auto v = draw().vertices();
    std::vector<glm::vec2> points;
    for (const Vertex& x : v) points.push_back(x.position);
    EXPECT_THAT(points, ::testing::ElementsAre(glm::vec2(1024, 768), glm::vec2(1024, 718),
                                               glm::vec2(1224, 718), glm::vec2(1224, 768)));
    bar.setFillAmount(0);
    EXPECT_TRUE(draw().vertices().empty());
}

TEST_F(ImageDrawing, WithoutATextureItIsARectangleOfItsColour) {
    Image& plain = image({300, 200}, nullptr);
    plain.setColor({10, 20, 30, 255});
    const auto& list = draw();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].textureId, 0u);
    EXPECT_EQ(list.vertices()[0].color, (Color{10, 20, 30, 255}));
    plain.setNativeSize();  // nothing to take the size from
    EXPECT_EQ(plain.transform().size(), glm::vec2(300, 200));
    plain.setTexture(Texture::Create(64, 32));
    plain.setPixelsPerUnit(2);
    // Native size is the texture's size over the pixels per unit: 64 / 2 by 32 / 2.
    plain.setNativeSize();
    EXPECT_EQ(plain.transform().size(), glm::vec2(32, 16));
}

}  // namespace
}  // namespace engine::test
