/*
 * Checks how text is measured, wrapped, cut, shrunk and aligned, and then how its lines are turned
 * into textures, cached and drawn. The layout tests ask LayoutText or MeasureText for a block and
 * read its lines, positions and sizes, with no window needed. The later tests go through
 * TextRenderer, which puts each line into a draw list as an image. Sizes are in device units,
 * while the scale decides the pixel size of the letters. A width or height of 0 stands for no
 * limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Icons.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"

namespace engine {
namespace {

// Compares bytes from the end. The length is tested first, because sizes are unsigned and the
// subtraction would wrap round for a shorter string.
bool EndsWithEllipsis(const std::string& s) {
    return s.size() >= kEllipsis.size() &&
           s.compare(s.size() - kEllipsis.size(), kEllipsis.size(), kEllipsis) == 0;
}

class TextTest : public ::testing::Test {
  protected:
    // The test framework makes a new fixture for each test, so fonts loaded by one test are not
    // shared with the next.
    FontLibrary fonts;
    TextStyle style(float size, Overflow overflow = Overflow::Ellipsis) {
        TextStyle s;
        s.size = size;
        s.overflow = overflow;
        return s;
    }
};

TEST_F(TextTest, MeasuresTheSameInDeviceUnitsAtAnyWindowScale) {
    // Stops here if a font cannot be loaded, since the measurements below would then fail in ways
    // that say little.
    ASSERT_TRUE(fonts.verify());
    const auto one = MeasureText(fonts, "Autumn Leaves", style(40), 0, 1.0f);
    const auto half = MeasureText(fonts, "Autumn Leaves", style(40), 0, 0.5f);
    const auto big = MeasureText(fonts, "Autumn Leaves", style(40), 0, 1.7f);
    EXPECT_GT(one.x, 200);
    EXPECT_LT(one.x, 300);
    EXPECT_GT(one.y, 40);
    for (auto other : {half, big}) {
        // The sizes agree only roughly, because each scale measures letters made at its own pixel
        // size: 20, 40 and 68 pixels here.
        EXPECT_NEAR(other.x, one.x, one.x * 0.06f);
        EXPECT_NEAR(other.y, one.y, one.y * 0.06f);
    }
    // Rasterised at the on-screen size: 40 units at half scale are 20 pixels.
    EXPECT_EQ(LayoutText(fonts, "Autumn", style(40), {0, 0}, 0.5f).pixelSize, 20);
    EXPECT_EQ(LayoutText(fonts, "Autumn", style(40), {0, 0}, 1.5f).pixelSize, 60);
}

TEST_F(TextTest, WrapsAtTheWidthBetweenWordsAndInsideWordsTooLongForALine) {
    const std::string text = "The quiet harbour at dawn, with boats resting on still water";
    // The box is 360 wide with no limit on height, so the text may take as many lines as it needs
    // and nothing is cut.
    const auto block = LayoutText(fonts, text, style(40, Overflow::Visible), {360, 0}, 1.0f);
    ASSERT_GE(block.lines.size(), 3u);
    std::string joined;
    for (const auto& l : block.lines) {
        EXPECT_LE(l.width, 360.0f) << l.text;
        EXPECT_NE(l.text.front(), ' ');
        // The space at each break belongs to neither line, so one is put back between them. The
        // result equals the original only if the breaks fall between words.
        joined += (joined.empty() ? "" : " ") + l.text;
    }
    EXPECT_EQ(joined, text);  // nothing lost, no word broken
    EXPECT_FALSE(block.truncated);
    EXPECT_NEAR(block.lines[1].position.y - block.lines[0].position.y, block.lineHeight, 1.0f);
    const auto measured = MeasureText(fonts, text, style(40), 360);
    // Measuring and laying out must agree exactly, or a box sized from the first would not fit the
    // second.
    EXPECT_EQ(measured, block.size);

    const auto word =
        LayoutText(fonts, "Pneumonoultramicroscopic", style(40, Overflow::Visible), {150, 0}, 1);
    ASSERT_GE(word.lines.size(), 3u);
    std::string rebuilt;
    // A word wider than the box is split inside, and its pieces are joined without a space because
    // none was there. Each piece still has to fit the 150 units.
    for (const auto& l : word.lines) {
        EXPECT_LE(l.width, 150.0f);
        rebuilt += l.text;
    }
    EXPECT_EQ(rebuilt, "Pneumonoultramicroscopic");

    // An empty line between two breaks counts as a line of its own and keeps its place.
    const auto paragraphs = LayoutText(fonts, "One\n\nThree", style(40), {0, 0}, 1);
    ASSERT_EQ(paragraphs.lines.size(), 3u);
    EXPECT_EQ(paragraphs.lines[1].text, "");
    EXPECT_EQ(paragraphs.lines[2].text, "Three");
}

TEST_F(TextTest, LongNamesEndInAnEllipsisInsideTheBox) {
    TextStyle one = style(40);
    one.wrap = false;
    const auto single = LayoutText(fonts, "Mountains and Lakes of the Far North", one, {300, 60}, 1);
    ASSERT_EQ(single.lines.size(), 1u);
    EXPECT_TRUE(single.truncated);
    EXPECT_TRUE(EndsWithEllipsis(single.lines[0].text)) << single.lines[0].text;
    EXPECT_LE(single.lines[0].width, 300.0f);
    // A search that may match only at position 0 tests how the text begins: the name is cut at its
    // end and keeps its start.
    EXPECT_EQ(single.lines[0].text.rfind("Mountains", 0), 0u);

    // Room for two lines: the second ends in the ellipsis, the rest is left out.
    const float twoLines = LayoutText(fonts, "a\nb", style(40), {0, 0}, 1).size.y;
    const auto two = LayoutText(fonts, "The quiet harbour at dawn with boats resting on still water",
                                style(40), {360, twoLines + 2}, 1);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_TRUE(EndsWithEllipsis(two.lines[1].text)) << two.lines[1].text;
    EXPECT_LE(two.size.y, twoLines + 2);

    TextStyle limited = style(40);
    // The height has no limit here, so the cap on the number of lines is what cuts the text.
    limited.maxLines = 1;
    const auto capped = LayoutText(fonts, "The quiet harbour at dawn", limited, {300, 0}, 1);
    ASSERT_EQ(capped.lines.size(), 1u);
    EXPECT_TRUE(capped.truncated);

    const auto fits = LayoutText(fonts, "Lakes", one, {300, 60}, 1);
    EXPECT_FALSE(fits.truncated);
    EXPECT_EQ(fits.lines[0].text, "Lakes");
}

TEST_F(TextTest, ShrinksToFitBetweenItsSizesThenEllipsizes) {
    TextStyle s = style(60, Overflow::Shrink);
    s.minSize = 34;
    s.wrap = false;
    const std::string name = "Autumn Leaves Collection";
    const float atFull = MeasureText(fonts, name, s, 0).x;
    // Width grows roughly with font size, so a box of 0.7 times the full width needs about 60 x
    // 0.7 = 42, which lies between 34 and 60.
    const float box = atFull * 0.7f;  // fits at about 42
    const auto shrunk = LayoutText(fonts, name, s, {box, 100}, 1);
    EXPECT_FALSE(shrunk.truncated);
    EXPECT_LT(shrunk.fontSize, 60);
    EXPECT_GE(shrunk.fontSize, 34);
    EXPECT_LE(shrunk.size.x, box);
    // The largest that fits: one pixel larger would not.
    TextStyle larger = s;
    // At a scale of 1 a unit is a pixel, so this is the next size up. Overflow is set to visible
    // so that the larger text is not shrunk again when measured.
    larger.size = shrunk.fontSize + 1;
    larger.overflow = Overflow::Visible;
    EXPECT_GT(MeasureText(fonts, name, larger, 0).x, box);

    // Text that already fits keeps its full size.
    const auto unchanged = LayoutText(fonts, "Leaves", s, {box, 100}, 1);
    EXPECT_EQ(unchanged.fontSize, 60);

    // Fitting would take about 60 x 0.3 = 18, below the minimum. The size stops at 34 and the rest
    // is cut with an ellipsis.
    const auto tooLong = LayoutText(fonts, name, s, {atFull * 0.3f, 100}, 1);
    EXPECT_EQ(tooLong.fontSize, 34);
    EXPECT_TRUE(tooLong.truncated);
    ASSERT_EQ(tooLong.lines.size(), 1u);
    EXPECT_TRUE(EndsWithEllipsis(tooLong.lines[0].text));
}

TEST_F(TextTest, AlignsLinesInTheirBox) {
    struct Case {
        HAlign h;
        VAlign v;
        float xFactor, yFactor;
    };
    const Case cases[] = {{HAlign::Left, VAlign::Top, 0, 0},
                          {HAlign::Center, VAlign::Middle, 0.5f, 0.5f},
                          {HAlign::Right, VAlign::Bottom, 1, 1}};
    for (const auto& c : cases) {
        TextStyle s = style(40);
        s.align = c.h;
        s.valign = c.v;
        const auto block = LayoutText(fonts, "Play", s, {400, 200}, 1);
        ASSERT_EQ(block.lines.size(), 1u);
        EXPECT_NEAR(block.lines[0].position.x, (400 - block.lines[0].width) * c.xFactor, 1.0f);
        EXPECT_NEAR(block.lines[0].position.y, (200 - block.size.y) * c.yFactor, 1.0f);
    }
}

TEST_F(TextTest, EveryNamedIconIsInTheIconFont) {
    TTF_Font* font = fonts.font(FontFace::Icons, 48);
    ASSERT_NE(font, nullptr);
    // A result of zero means that the font has no glyph for the character. The failing code is
    // printed in hexadecimal.
    for (char32_t c : icons::kAll) EXPECT_NE(TTF_GlyphIsProvided32(font, c), 0) << std::hex << uint32_t(c);
    EXPECT_EQ(IconText(icons::kPlay), "\xEE\x80\xB7");
    // 0xD800 is a surrogate, which has no valid form in UTF-8, so the answer is an empty string
    // and not broken bytes.
    EXPECT_EQ(IconText(0xD800), "");
    TextStyle s = style(80);
    s.face = FontFace::Icons;
    const auto size = MeasureText(fonts, IconText(icons::kSettings), s, 0);
    EXPECT_NEAR(size.x, 80, 2);  // icons are square, one em wide
}

TEST_F(TextTest, MissingFontIsAClearErrorAndDrawsNothing) {
    FontPaths paths = FontPaths::System();
    // Only the bold path is replaced, so the test can tell a missing face from a library that does
    // not work at all.
    paths.bold = "/nonexistent/Bold.otf";
    FontLibrary broken(paths);
    const platform::Status checked = broken.verify();
    EXPECT_FALSE(checked);
    EXPECT_NE(checked.message().find("/nonexistent/Bold.otf"), std::string::npos);
    TextStyle s = style(40);
    s.face = FontFace::Bold;
    // The missing face gives a block without lines, while the regular face of the same library
    // still lays out its text.
    EXPECT_TRUE(LayoutText(broken, "Play", s, {100, 100}, 1).lines.empty());
    s.face = FontFace::Regular;
    EXPECT_EQ(LayoutText(broken, "Play", s, {100, 100}, 1).lines.size(), 1u);
}

TEST_F(TextTest, LinesAreCachedAndDroppedEntriesFreeThemselves) {
    TextRenderer text(fonts, 1);  // a budget of one byte: only the newest line stays
    auto first = text.line(FontFace::Regular, 40, "Shop");
    ASSERT_NE(first, nullptr);
    // The same face, size and text give back the same texture, even though the line is larger than
    // the budget: the newest one is kept.
    EXPECT_EQ(text.line(FontFace::Regular, 40, "Shop"), first);
    // Adding this line pushes the first out of the cache, which is why the count below is still 1.
    EXPECT_NE(text.line(FontFace::Regular, 41, "Shop"), first);  // another pixel size, another line
    EXPECT_EQ(text.cachedLines(), 1u);
    // Dropped from the cache but still in a draw list: alive until the list lets go.
    std::weak_ptr<Texture> watch = first;
    DrawList list;
    list.image(first, {0, 0, 10, 10});
    // From here on the draw list is the last owner of the texture. That it expires after clear
    // shows that the cache kept no reference.
    first.reset();
    EXPECT_FALSE(watch.expired());
    list.clear();
    EXPECT_TRUE(watch.expired());
    // An empty text has nothing to draw and gives no texture, so callers have to expect null.
    EXPECT_EQ(text.line(FontFace::Regular, 40, ""), nullptr);

    TextRenderer roomy(fonts);
    // Lists compare textures by identity, so these two can be equal only if the second draw gets
    // its line from the cache.
    DrawList a, b;
    roomy.draw(a, "Continue", style(40), {10, 10, 400, 60}, colors::kWhite, 1);
    roomy.draw(b, "Continue", style(40), {10, 10, 400, 60}, colors::kWhite, 1);
    EXPECT_EQ(a, b);  // same texture, same place: an unchanged frame
    EXPECT_EQ(roomy.cachedLines(), 1u);
}

TEST_F(TextTest, DrawnLinesSitOnTheWindowPixelGridAtTheirScreenSize) {
    TextRenderer text(fonts);
    DrawList list;
    const float scale = 0.75f;
    // The corner at 10.3 and 20.6 would fall between pixels at this scale (10.3 x 0.75 = 7.725),
    // so the line has to be moved onto the grid.
    const auto block =
        text.draw(list, "Pictures", style(48), {10.3f, 20.6f, 600, 100}, colors::kWhite, scale);
    ASSERT_EQ(list.commands().size(), 1u);
    const auto texture = list.commands()[0].texture;
    // 48 units at a scale of 0.75 are 36 pixels.
    EXPECT_EQ(block.pixelSize, 36);
    const auto v = list.vertices();
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 window = v[i].position * scale;
        EXPECT_NEAR(window.x, std::round(window.x), 1e-3);
        EXPECT_NEAR(window.y, std::round(window.y), 1e-3);
    }
    // One texture pixel to one window pixel.
    EXPECT_NEAR((v[1].position.x - v[0].position.x) * scale, texture->width(), 1e-3);
    // Vertex 1 follows the top edge and vertex 3 the left edge. With equal sizes and whole
    // positions, the letters reach the window without being resampled and blurred.
    EXPECT_NEAR((v[3].position.y - v[0].position.y) * scale, texture->height(), 1e-3);
}

}  // namespace
}  // namespace engine
