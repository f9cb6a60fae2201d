#include <gtest/gtest.h>

#include <cmath>

#include "engine/draw/DrawFixture.h"
#include "engine/draw/Shadow.h"
#include "engine/draw/Text.h"

namespace engine::test {
namespace {

bool EndsWithEllipsis(const std::string& s) {
    return s.size() >= kEllipsis.size() &&
           s.compare(s.size() - kEllipsis.size(), kEllipsis.size(), kEllipsis) == 0;
}

class TextDrawing : public DrawScene {
  protected:
    Text& text(const std::string& words, glm::vec2 box, float size = 40) {
        Object& o = overlay("Canvas").object().createChild("Text");
        o.transform().setSize(box);
        auto& t = o.add<Text>();
        t.setText(words);
        t.setFontSize(size);
        t.setColor({245, 238, 226, 255});
        return t;
    }
    const DrawList& draw() {
        drawer.build(world);
        return drawer.list();
    }
    SceneDrawer drawer;
};

TEST_F(TextDrawing, LongNamesEndInAnEllipsisInsideTheirBox) {
    world.setScreen(kPhone);
    Text& name = text("The Great Autumn Forest Collection of the North", {420, 60}, 40);
    name.setWrap(false);
    const TextBlock block = name.layout();
    ASSERT_EQ(block.lines.size(), 1u);
    EXPECT_TRUE(block.truncated);
    EXPECT_TRUE(EndsWithEllipsis(block.lines[0].text)) << block.lines[0].text;
    EXPECT_LE(block.size.x, 420.5f);
    // Drawn, it stays inside the box's device pixels.
    const float s = 1080 / 1536.0f;
    for (const Vertex& v : draw().vertices()) {
        EXPECT_GE(v.position.x, 960 - 210 * s - 1);
        EXPECT_LE(v.position.x, 960 + 210 * s + 1);
    }
}

TEST_F(TextDrawing, ShrinkSetsSmallerDownToTheMinimumThenCuts) {
    Text& label = text("Play", {420, 80});
    label.setShrink(34, 60);
    label.setWrap(false);
    EXPECT_EQ(label.layout().fontSize, 60);  // fits at the largest size
    EXPECT_FALSE(label.layout().truncated);

    label.setText("Continue the puzzle");
    const TextBlock shrunk = label.layout();
    EXPECT_LT(shrunk.fontSize, 60);
    EXPECT_GE(shrunk.fontSize, 34);
    EXPECT_FALSE(shrunk.truncated);
    EXPECT_LE(shrunk.size.x, 420.5f);

    label.setText("Continue the puzzle you started on Sunday evening");
    const TextBlock cut = label.layout();
    EXPECT_EQ(cut.fontSize, 34);
    EXPECT_TRUE(cut.truncated);
}

TEST_F(TextDrawing, RasterisedAtItsSizeOnTheWindowAndOnWholePixels) {
    world.setScreen(kPhone);
    Text& title = text("Autumn Leaves", {800, 100}, 72);
    drawer.setWindowScale(1.5f);  // a window larger than the device
    const DrawList& list = draw();
    ASSERT_EQ(list.commands().size(), 1u);
    // 72 canvas units are 50.6 device pixels and 76 window pixels: the line is rasterised there.
    const TexturePtr& line = list.commands()[0].texture;
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->height(), 76 * 1.2, 76 * 0.3);
    const auto v = list.vertices();
    EXPECT_NEAR((v[2].position.y - v[0].position.y) * 1.5f, line->height(), 0.01f);
    // Its corner on a window pixel, so that the glyphs stay sharp.
    EXPECT_NEAR(v[0].position.x * 1.5f, std::round(v[0].position.x * 1.5f), 1e-3f);
    EXPECT_NEAR(v[0].position.y * 1.5f, std::round(v[0].position.y * 1.5f), 1e-3f);
    // Preferred sizes are in canvas units whatever the screen.
    const glm::vec2 size = title.preferredSize();
    EXPECT_GT(size.x, 300);
    EXPECT_LT(size.x, 800);
    EXPECT_GT(title.preferredSize(200).y, size.y * 1.5f);  // wrapped onto two lines or more
}

TEST_F(TextDrawing, TurnedTextTurnsAndShadowsFallToTheLowerRight) {
    Text& label = text("Snow", {300, 80});
    auto& shadow = label.object().add<Shadow>();
    shadow.setEffectDistance({7, -7});
    shadow.setEffectColor({0, 0, 0, 128});
    const auto v = draw().vertices();
    ASSERT_EQ(v.size(), 8u);
    // The shadow first, under the text, 7 units right and 7 down; faded by its colour.
    EXPECT_NEAR(v[0].position.x - v[4].position.x, 7, 1e-3f);
    EXPECT_NEAR(v[0].position.y - v[4].position.y, 7, 1e-3f);
    EXPECT_EQ(v[0].color, (Color{0, 0, 0, 128}));
    EXPECT_EQ(v[4].color, (Color{245, 238, 226, 255}));

    label.transform().setLocalRotationZ(90);
    const auto turned = draw().vertices();
    // Upright x runs up the screen once turned a quarter counter-clockwise.
    EXPECT_NEAR(turned[5].position.x, turned[4].position.x, 1e-3f);
    EXPECT_LT(turned[5].position.y, turned[4].position.y);
}

}  // namespace
}  // namespace engine::test
