/*
 * Draws one sample screen with cards, text, icons, dots and turned pictures, then checks a handful
 * of its pixels and saves it as PNG files. Showcase fills a single draw list, calling Card for the
 * panels, and the window's renderer draws that list once. Positions are given on a ground of 2048
 * x 1536 units. The window's scale travels along with them, so that shapes and text are made at
 * the size in window pixels at which they appear. The pixel checks use the same units as the
 * layout, so moving something in Showcase can mean moving a check as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include "engine/desktop/DesktopWindow.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Icons.h"
#include "engine/render/Shapes.h"
#include "engine/render/TextRenderer.h"
#include "support/BuildPaths.h"

namespace engine {
namespace {

// The colours of the look: deep slate grounds, warm off-white text, amber for the main action,
// teal for progress.
constexpr Color kGround{24, 30, 40, 255};
constexpr Color kCard{40, 49, 64, 255};
constexpr Color kText{245, 238, 226, 255};
constexpr Color kAmber{242, 169, 59, 255};
constexpr Color kTeal{56, 178, 172, 255};

// These sizes are in layout units. Card multiplies the radius and the blur by the scale to make
// its pictures, but adds the drop to a rectangle that is already in layout units.
constexpr float kCardRadius = 40;
constexpr float kShadowBlur = 22;
constexpr float kShadowDrop = 14;

// A card of rounded corners over its soft shadow, both nine-sliced from pictures made at the
// window's pixel size so that the corners stay smooth.
void Card(DrawList& list, ShapeLibrary& shapes, const ScreenRect& r, Color color, float radius, float scale,
          bool shadow = true) {
    // The radius in whole window pixels. A radius of 40 at a scale of 0.5 gives 20, and the
    // picture is then 2 x 20 + 2 = 42 pixels wide: two corners with two pixels between them for
    // the nine-slice to stretch.
    const int rpx = static_cast<int>(std::lround(radius * scale));
    // The shadow goes into the list before the card, as later entries are drawn over earlier ones.
    if (shadow) {
        const float blur = kShadowBlur * scale;
        auto soft = shapes.softShadow(2 * rpx + 2, 2 * rpx + 2, static_cast<float>(rpx), blur);
        // The blurred picture has this much padding, in pixels, around its shape. The fixed border
        // must take in both the padding and the corner, and spread is the same padding in layout
        // units.
        const float pad = ShadowPadding(blur);
        const float inset = rpx + pad;
        const float spread = pad / scale;
        // The rectangle grows by spread on each side, so that the shape inside the padding matches
        // the card's outline before it is moved down by the drop.
        list.nineSlice(
            soft, ScreenRect{r.x - spread, r.y - spread + kShadowDrop, r.w + 2 * spread, r.h + 2 * spread},
            {inset, inset, inset, inset}, {inset / scale, inset / scale, inset / scale, inset / scale},
            {Color{0, 0, 0, 150}});
    }
    auto round = shapes.roundedRect(2 * rpx + 2, 2 * rpx + 2, static_cast<float>(rpx));
    const float b = static_cast<float>(rpx);
    // The borders are rpx pixels in the picture and radius units on screen, which come to the same
    // number of window pixels apart from rounding, so the corners are not stretched.
    list.nineSlice(round, r, {b, b, b, b}, {radius, radius, radius, radius}, {color});
}

// A picture to turn: a diagonal gradient with a light frame, so its turn shows.
TexturePtr Picture() {
    auto t = Texture::Create(160, 160);
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) {
            const bool frame = x < 8 || y < 8 || x >= 152 || y >= 152;
            // No channel leaves the range of a byte: red ends at 60 + 159 = 219, green at 90 + 79
            // = 169 and blue at 200 - 159 = 41.
            t->setPixel(x, y,
                        frame ? Color{250, 240, 220, 255}
                              : Color{uint8_t(60 + x), uint8_t(90 + y / 2), uint8_t(200 - y), 255});
        }
    }
    return t;
}

// The order of the calls is the order of painting, from the ground up. Text styles are copied or
// changed between calls, so moving a block can change the look of the ones after it.
void Showcase(DrawList& list, ShapeLibrary& shapes, TextRenderer& text, TexturePtr picture, float scale) {
    list.rect({0, 0, 2048, 1536}, kGround);
    const ScreenRect card{160, 180, 980, 1120};
    Card(list, shapes, card, kCard, kCardRadius, scale);

    TextStyle title;
    title.face = FontFace::Bold;
    title.size = 72;
    text.draw(list, "Autumn Leaves", title, {card.x + 60, card.y + 60, card.w - 120, 100}, kText, scale);

    TextStyle body;
    body.size = 40;
    body.lineSpacing = 1.15f;
    text.draw(list,
              "Twenty-four pictures of forests turning red and gold, from the hills of the north to quiet "
              "city parks. A calm pack for a long evening.",
              body, {card.x + 60, card.y + 180, card.w - 120, 260}, Color{215, 210, 200, 255}, scale);

    TextStyle name;
    name.face = FontFace::Medium;
    name.size = 34;
    name.wrap = false;
    text.draw(list, "Mountains and Lakes of the Far North, Second Edition", name,
              {card.x + 60, card.y + 470, 560, 50}, kText, scale);
    // Starts as a copy of the name style, so it keeps the medium face and the single line. Its
    // size may then go down from 56 to no less than 34 to fit the 560 units.
    TextStyle shrink = name;
    shrink.size = 56;
    shrink.minSize = 34;
    shrink.overflow = Overflow::Shrink;
    text.draw(list, "Seaside Villages of Portugal", shrink, {card.x + 60, card.y + 540, 560, 70}, kText,
              scale);

    // The main action: an amber pill with its icon and word.
    const ScreenRect button{card.x + 60, card.y + 660, 420, 130};
    // The radius of 65 is half the height of 130, so the ends are half circles.
    Card(list, shapes, button, kAmber, 65, scale, false);
    TextStyle icon;
    icon.face = FontFace::Icons;
    icon.size = 72;
    icon.valign = VAlign::Middle;
    // The icon and the word get boxes of the button's full height and are both centred vertically,
    // which lines them up although their sizes differ.
    text.draw(list, IconText(icons::kPlay), icon, {button.x + 70, button.y, 90, button.h}, kGround, scale);
    TextStyle action;
    action.face = FontFace::SemiBold;
    action.size = 52;
    action.valign = VAlign::Middle;
    text.draw(list, "Play", action, {button.x + 170, button.y, 220, button.h}, kGround, scale);

    // A row of icons, and teal progress dots.
    const char32_t row[] = {icons::kShoppingBag, icons::kSettings,  icons::kPerson,
                            icons::kSearch,      icons::kZoomIn,    icons::kTimer,
                            icons::kRotate,      icons::kMusicNote, icons::kStar};
    // The icon style is used again for the row, so the vertical centring set for the button is
    // taken back first.
    icon.valign = VAlign::Top;
    // Nine icons 96 apart start at x = 220. The last box starts at 988 and ends at 1078, inside
    // the card's right edge at 1140.
    for (size_t i = 0; i < std::size(row); ++i) {
        text.draw(list, IconText(row[i]), icon, {card.x + 60 + i * 96.0f, card.y + 860, 90, 90}, kText,
                  scale);
    }
    // Made at its size on screen: 28 units at a scale of 0.5 are 14 pixels. All ten dots share
    // this one picture and differ in their tint.
    auto dot = shapes.circle(static_cast<int>(std::lround(28 * scale)));
    for (int i = 0; i < 10; ++i) {
        list.image(dot, {card.x + 60 + i * 44.0f, card.y + 1010, 28, 28},
                   {i < 6 ? kTeal : Color{70, 80, 96, 255}});
    }

    // Turned pieces with their shadows, one glowing.
    const float angles[] = {0.0f, 0.4f, -0.9f, 1.5708f, 2.6f, -0.2f};
    for (int i = 0; i < 6; ++i) {
        // The remainder picks the column and the whole-number division picks the row, so piece 3
        // is centred at (1730, 710).
        const glm::vec2 at{1400.0f + (i % 2) * 330.0f, 330.0f + (i / 2) * 380.0f};
        const glm::mat3 place = Translate2D(at) * Rotate2D(angles[i]);
        const float feather = 1 / scale;  // one window pixel
        // The offset stands to the left of place and so applies after the turn. The shadows all
        // fall to the lower right, whatever the angle of their piece; on the other side of the
        // product the offset would turn with it.
        list.smoothQuad(picture, Translate2D({8, 10}) * place, {200, 200}, 4 * feather,
                        {Color{0, 0, 0, 120}});
        list.smoothQuad(picture, place, {200, 200}, feather);
        // Draws the same picture again on top and adds a part of its own colours, which brightens
        // this piece without covering it.
        if (i == 3) list.quad(picture, place, {200, 200}, {Color{90, 90, 90, 255}, BlendMode::Additive});
    }
    TextStyle small;
    small.size = 34;
    small.align = HAlign::Center;
    text.draw(list, "550 pieces", small, {1300, 1380, 560, 60}, kText, scale);
}

TEST(Look, ShowcaseFrameHasItsCardShadowTextAndPieces) {
    WindowOptions options;
    options.size = {1024, 768};
    options.vsync = false;
    options.size = {1024, 768};
    auto opened = DesktopWindow::Open(options);
    ASSERT_TRUE(opened) << opened.message();
    auto& window = **opened;
    FontLibrary fonts;
    TextRenderer text(fonts);
    ShapeLibrary shapes;
    auto picture = Picture();
    DrawList list;
    // Taken from the open window, as the pictures and the text have to match the pixels it really
    // has.
    const float scale = window.fit().scale;
    Showcase(list, shapes, text, picture, scale);
    // True means that the frame was really drawn, which the pictures read back below depend on.
    ASSERT_TRUE(window.renderer().draw(list));

    const auto dir = testing_support::BinaryDir() / "look";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(window.renderer().shot((dir / "render-showcase.png").string()));
    auto framed = window.renderer().readWindow();
    ASSERT_TRUE(framed) << framed.message();
    ASSERT_TRUE((*framed)->savePng((dir / "render-showcase-window.png").string()));
    // The checks use the device picture and not the window's, since points such as (900, 1200) lie
    // outside a window of 1024 x 768.
    auto device = window.renderer().readDevice();
    ASSERT_TRUE(device) << device.message();
    const Texture& f = **device;

    // The card reaches from (160, 180) to (1140, 1300), and the row of dots ends at x = 644, so
    // nothing else is drawn at this point.
    EXPECT_EQ(f.pixel(900, 1200), kCard);         // inside the card
    // The corner's arc has its centre at (200, 220). This point is 38 away both ways, about 54 in
    // all, which is beyond the radius of 40.
    EXPECT_NE(f.pixel(162, 182), kCard);          // its rounded corner is cut away
    // The shadow's shape ends at 1300 + 14, so a point 12 below the card is still within it. The
    // far point lies right of the card and below the caption's box, on bare ground.
    const Color below = f.pixel(650, 1300 + 12);  // the shadow under the card's lower edge
    const Color far = f.pixel(1300, 1480);
    EXPECT_EQ(far, kGround);
    EXPECT_LT(below.r + below.g + below.b, far.r + far.g + far.b);
    EXPECT_EQ(f.pixel(1400, 330), picture->pixel(80, 80));  // the unturned piece's centre
    // The title is set in the text colour somewhere on its line.
    bool titled = false;
    // Needs one pixel in exactly the text colour, which means one fully covered by a letter;
    // smoothed edges do not count. Both loops stop at the first hit.
    for (int x = 230; x < 800 && !titled; ++x) {
        for (int y = 250; y < 330 && !titled; ++y) titled = f.pixel(x, y) == kText;
    }
    EXPECT_TRUE(titled);
}

}  // namespace
}  // namespace engine
