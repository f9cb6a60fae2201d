#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/desktop/DesktopWindow.h"
#include "engine/draw/DrawFixture.h"
#include "engine/draw/Mask.h"
#include "engine/draw/Shadow.h"
#include "engine/draw/Text.h"
#include "engine/render/Icons.h"
#include "engine/render/Shapes.h"
#include "support/BuildPaths.h"

namespace engine::test {
namespace {

// The look: deep slate grounds, warm off-white text, amber for the main action, teal for progress.
constexpr Color kGround{24, 30, 40, 255};
constexpr Color kCard{40, 49, 64, 255};
constexpr Color kRow{52, 63, 80, 255};
constexpr Color kText{245, 238, 226, 255};
constexpr Color kMuted{200, 196, 188, 255};
constexpr Color kAmber{242, 169, 59, 255};
constexpr Color kTeal{56, 178, 172, 255};
constexpr Color kPieceShadow{0, 0, 0, 128};

constexpr float kRadius = 40;      // canvas units
constexpr float kShadowBlur = 24;  // canvas units
constexpr int kBoardLayer = kUILayer;
constexpr int kRows = 7;

// Scaled and turned pictures are sampled between texels: a step or two off.
bool Near(Color a, Color b) {
    constexpr int kTolerance = 3;
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance && a.a == b.a;
}

// A gradient picture with a light frame, so that its turn and its proportions show.
TexturePtr Picture(int w, int h) {
    auto t = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool frame = x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
            t->setPixel(x, y,
                        frame ? Color{250, 240, 220, 255}
                              : Color{uint8_t(60 + 180 * x / w), uint8_t(90 + 90 * y / h),
                                      uint8_t(200 - 150 * y / h), 255});
        }
    return t;
}

// A scene with everything the interface is made of, laid out by anchors so that it stands on any
// screen from 4:3 to 2.2:1: cards with soft shadows, texts of several sizes, a picture kept in
// proportion, a masked list, and a board of turned pieces each in a canvas of its own.
class ComposedScene : public DrawScene {
  protected:
    // Fills the parent's rectangle, less `inset` on every side (more for a negative one), shifted by
    // `shift`. The position is set too: an object that becomes a rectangle keeps where it stood.
    static void stretch(Object& o, float inset = 0, glm::vec2 shift = {0, 0}) {
        o.transform().setAnchors({0, 0}, {1, 1});
        o.transform().setSizeDelta(glm::vec2(-2 * inset));
        o.transform().setAnchoredPosition(shift);
    }

    void build(const ScreenInfo& screen) {
        world.setScreen(screen);
        scale = screen.height / Canvas::kReferenceHeight;
        // Shapes at the screen's own pixel size keep their corners smooth.
        const int r = static_cast<int>(std::lround(kRadius * scale));
        roundTexture = shapes.roundedRect(2 * r + 2, 2 * r + 2, static_cast<float>(r));
        const float blur = kShadowBlur * scale;
        shadowTexture = shapes.softShadow(2 * r + 2, 2 * r + 2, static_cast<float>(r), blur);
        shadowPad = ShadowPadding(blur) / scale;

        Camera& main = camera("Main Camera", 1);
        main.object().setTag(Camera::kMainCameraTag);
        main.setClearColor(kGround);
        buildBoard();

        Canvas& menu = overlay("Menu", 1);
        buildCard(menu.object());
        buildList(menu.object());
    }

    Image& card(Object& parent, const std::string& name, Color color, glm::vec2 anchor, glm::vec2 at,
                glm::vec2 size, bool shadow = true) {
        Object& o = parent.createChild(name);
        o.transform().setAnchors(anchor, anchor);
        o.transform().setPivot(anchor);
        o.transform().setSize(size);
        o.transform().setAnchoredPosition(at);
        if (shadow) {
            // The soft shadow is a card of its own behind this one, reaching past it by the blur.
            Object& s = o.createChild("Shadow");
            stretch(s, -shadowPad, {0, -14});
            auto& si = s.add<Image>();
            si.setTexture(shadowTexture);
            si.setType(ImageType::Sliced);
            const float inset = static_cast<float>(ShadowPadding(kShadowBlur * scale)) + kRadius * scale;
            si.setBorder({inset, inset, inset, inset});
            si.setPixelsPerUnit(scale);
            si.setColor({0, 0, 0, 150});
            si.setRaycastTarget(false);
        }
        // Drawn after the shadow child would put it on top of this card: the face is a child too.
        Object& f = o.createChild("Face");
        stretch(f);
        auto& face = f.add<Image>();
        face.setTexture(roundTexture);
        face.setType(ImageType::Sliced);
        const float b = kRadius * scale;
        face.setBorder({b, b, b, b});
        face.setPixelsPerUnit(scale);
        face.setColor(color);
        return face;
    }

    Text& text(Object& parent, const std::string& words, float size, FontFace face, glm::vec2 at,
               glm::vec2 box, Color color = kText) {
        Object& o = parent.createChild("Text - " + words.substr(0, 12));
        o.transform().setAnchors({0, 1}, {0, 1});
        o.transform().setPivot({0, 1});
        o.transform().setSize(box);
        o.transform().setAnchoredPosition(at);
        auto& t = o.add<Text>();
        t.setText(words);
        t.setFontSize(size);
        t.setFace(face);
        t.setColor(color);
        return t;
    }

    void buildCard(Object& menu) {
        Image& face = card(menu, "Card - Pack", kCard, {0, 0.5f}, {70, 0}, {760, 1300});
        Object& c = face.object();
        text(c, "Autumn Leaves", 72, FontFace::Bold, {60, -60}, {640, 100});
        Text& body =
            text(c,
                 "Twenty-four pictures of forests turning red and gold, from the hills of the north to "
                 "quiet city parks.",
                 40, FontFace::Regular, {60, -170}, {640, 250}, kMuted);
        body.setLineSpacing(1.15f);
        Text& name = text(c, "Mountains and Lakes of the Far North, Second Edition", 34, FontFace::Medium,
                          {60, -430}, {640, 50});
        name.setWrap(false);
        Text& shrunk = text(c, "Seaside Villages of Portugal", 56, FontFace::SemiBold, {60, -490}, {560, 70});
        shrunk.setShrink(34, 56);
        shrunk.setWrap(false);

        // A wide picture kept in proportion in a square frame.
        Object& frame = c.createChild("Frame");
        frame.transform().setAnchors({0, 1}, {0, 1});
        frame.transform().setPivot({0, 1});
        frame.transform().setSize({640, 420});
        frame.transform().setAnchoredPosition({60, -590});
        frame.add<Image>().setColor(kGround);
        Object& pic = frame.createChild("Picture");
        stretch(pic, 10);
        picture = &pic.add<Image>();
        picture->setTexture(Picture(320, 160));
        picture->setPreserveAspect(true);

        // The main action: an amber pill with its icon and word, the word with a drop shadow.
        Image& button = card(c, "Button - Play", kAmber, {0, 0}, {60, 60}, {420, 130}, false);
        Object& b = button.object().parent()->createChild("Label");
        stretch(b);
        auto& play = b.add<Text>();
        play.setText(std::string("Play"));
        play.setFontSize(52);
        play.setFace(FontFace::SemiBold);
        play.setAlignment(HAlign::Center, VAlign::Middle);
        play.setColor(kGround);
        auto& glyph = button.object().parent()->createChild("Icon").add<Text>();
        glyph.transform().setAnchors({0, 0}, {0, 1});
        glyph.transform().setPivot({0, 0.5f});
        glyph.transform().setSizeDelta({100, 0});
        glyph.transform().setAnchoredPosition({40, 0});
        glyph.setText(IconText(icons::kPlay));
        glyph.setFace(FontFace::Icons);
        glyph.setFontSize(72);
        glyph.setAlignment(HAlign::Left, VAlign::Middle);
        glyph.setColor(kGround);
    }

    void buildList(Object& menu) {
        Image& panel = card(menu, "Panel - List", kCard, {1, 0.5f}, {-70, 0}, {540, 1000});
        Object& viewport = panel.object().parent()->createChild("Viewport");
        stretch(viewport, 20);
        mask = &viewport.add<Mask>();
        viewport.add<Image>().setColor({0, 0, 0, 0});
        Object& content = viewport.createChild("Content");
        content.transform().setAnchors({0, 1}, {1, 1});
        content.transform().setPivot({0.5f, 1});
        content.transform().setSizeDelta({0, kRows * 170.0f});
        content.transform().setAnchoredPosition({0, 90});  // scrolled: the first row half hidden
        for (int i = 0; i < kRows; ++i) {
            Image& row = card(content, "Row " + std::to_string(i), kRow, {0.5f, 1}, {0, -i * 170.0f},
                              {480, 150}, false);
            Object& r = *row.object().parent();
            text(r, "Picture " + std::to_string(i + 1), 40, FontFace::Medium, {40, -30}, {300, 60});
            auto& dot = r.createChild("Progress").add<Image>();
            dot.transform().setAnchors({1, 0.5f}, {1, 0.5f});
            dot.transform().setSize({40, 40});
            dot.transform().setAnchoredPosition({-60, 0});
            dot.setTexture(shapes.circle(static_cast<int>(40 * scale)));
            dot.setColor(i % 2 ? kTeal : kAmber);
        }
    }

    void buildBoard() {
        Canvas& board = worldCanvas("Board", kBoardLayer);
        board.transform().setSize({600, 900});
        // Between the card and the list on the narrowest screen.
        board.transform().setWorldPosition({100, 0, 0});
        pieceTexture = Picture(160, 160);
        const float angles[] = {0, 23, -52, 90, 149, -11};
        for (int i = 0; i < 6; ++i) {
            Object& group = board.object().createChild(std::to_string(i));
            Object& p = group.createChild("Piece");
            p.transform().setSize({170, 170});
            p.transform().setLocalPosition(
                {-130.0f + (i % 2) * 250.0f + (i == 2) * 150.0f, 400.0f - (i / 2) * 300.0f, 0});
            p.transform().setLocalRotationZ(angles[i]);
            auto& image = p.add<Image>();
            image.setTexture(pieceTexture);
            auto& canvas = p.add<Canvas>();
            canvas.setOverrideSorting(true);
            canvas.setSortingOrder(i == 2 ? 30002 : 30000);  // piece 2 is lifted
            // Its shadow clone: the piece again, black and half clear, one order below.
            Object& s = p.createChild("Piece(Clone)");
            s.transform().setSize({170, 170});
            s.transform().setLocalPosition(i == 2 ? glm::vec3(12, -12, 0) : glm::vec3(5, -5, 1));
            auto& si = s.add<Image>();
            si.setTexture(pieceTexture);
            si.setColor(kPieceShadow);
            si.setRaycastTarget(false);
            auto& sc = s.add<Canvas>();
            sc.setOverrideSorting(true);
            sc.setSortingOrder(canvas.sortingOrder() - 1);
            if (i == 2) lifted = &image;
        }
        // Piece 2, lifted, lies over piece 3 and in front of it although it comes first.
    }

    // Draws the scene into a headless window the size of the screen and reads the pixels back.
    TexturePtr shoot(const std::string& name) {
        WindowOptions options;
        options.device = {world.screen().width, world.screen().height, static_cast<int>(world.screen().dpi)};
        options.size = options.device.size();
        options.headless = true;
        options.vsync = false;
        auto opened = DesktopWindow::Open(options);
        EXPECT_TRUE(opened) << opened.message();
        if (!opened) return Texture::Create(1, 1);
        auto& window = **opened;
        SceneDrawer drawer;
        drawer.setWindowScale(window.fit().scale);
        EXPECT_TRUE(drawer.build(world));
        window.renderer().setClearColors(kGround, colors::kBlack);
        EXPECT_TRUE(window.renderer().draw(drawer.list()));
        const auto dir = testing_support::BinaryDir() / "look";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(window.renderer().shot((dir / (name + ".png")).string()));
        auto device = window.renderer().readDevice();
        EXPECT_TRUE(device) << device.message();
        return device ? *device : Texture::Create(1, 1);
    }

    // The device pixel at a point of an object's local plane.
    glm::ivec2 pixelOf(const Object& o, glm::vec2 local) {
        auto view = ViewOf(o.transform());
        EXPECT_TRUE(view);
        return glm::ivec2(glm::floor(glm::vec2(view->toScreen(o.transform().transformPoint({local, 0})))));
    }

    float scale = 1;
    ShapeLibrary shapes;
    TexturePtr roundTexture, shadowTexture, pieceTexture;
    float shadowPad = 0;
    Image* picture = nullptr;
    Image* lifted = nullptr;
    Mask* mask = nullptr;
};

class ComposedOn : public ComposedScene, public ::testing::WithParamInterface<ScreenInfo> {};

TEST_P(ComposedOn, CardsTextsPicturesListAndPiecesLandWhereTheyShould) {
    const ScreenInfo screen = GetParam();
    build(screen);
    const std::string name =
        "draw-scene-" + std::to_string(screen.width) + "x" + std::to_string(screen.height);
    TexturePtr shot = shoot(name);
    const Texture& f = *shot;
    ASSERT_EQ(f.width(), screen.width);

    // The card's face, and the ground with the camera's clear colour beside it.
    const Object& cardFace = *world.find("Menu/Card - Pack/Face");
    const glm::ivec2 onCard = pixelOf(cardFace, {250, -550});  // right of the button, under the frame
    EXPECT_EQ(f.pixel(onCard.x, onCard.y), kCard);
    // The soft shadow darkens the ground just below the card.
    const glm::ivec2 under = pixelOf(cardFace, {0, -650 - 16});
    const Color shade = f.pixel(under.x, under.y);
    EXPECT_LT(shade.r + shade.g + shade.b, kGround.r + kGround.g + kGround.b);
    EXPECT_EQ(f.pixel(screen.width / 2, 20), kGround);

    // The picture keeps its proportions: 2:1 in a 720 x 400 box, so 720 x 360, centred.
    const glm::ivec2 centre = pixelOf(picture->object(), {0, 0});
    EXPECT_TRUE(Near(f.pixel(centre.x, centre.y), picture->texture()->pixel(160, 80)));
    const glm::ivec2 band = pixelOf(picture->object(), {0, 190});  // above the picture, in the frame
    EXPECT_EQ(f.pixel(band.x, band.y), kGround);

    // The list's rows stop at its mask: a row below the viewport's bottom is not drawn.
    const Object& viewport = *world.find("Menu/Panel - List/Viewport");
    const glm::ivec2 inside = pixelOf(viewport, {-200, 0});
    const glm::ivec2 below = pixelOf(viewport, {-200, -480 - 10});  // in the panel's margin
    EXPECT_NE(f.pixel(inside.x, inside.y), kCard);
    EXPECT_EQ(f.pixel(below.x, below.y), kCard);

    // The lifted piece is drawn over the resting one it overlaps.
    // (60, 0) of the lifted piece lies on the piece beside it, which comes later in the tree.
    const glm::ivec2 overlap = pixelOf(lifted->object(), {60, 0});
    const Object& neighbour = *world.find("Board/3/Piece");
    ASSERT_TRUE(neighbour.transform().rect().contains(glm::vec2(neighbour.transform().inverseTransformPoint(
        lifted->object().transform().transformPoint({60, 0, 0})))));
    EXPECT_TRUE(Near(f.pixel(overlap.x, overlap.y), lifted->texture()->pixel(80 + 56, 80)));

    // Switching the mask off lets the rows show past it.
    mask->setEnabled(false);
    TexturePtr open = shoot(name + "-unmasked");
    EXPECT_NE(open->pixel(below.x, below.y), kCard);
}

INSTANTIATE_TEST_SUITE_P(Screens, ComposedOn, ::testing::Values(kTablet, kPhone),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A long run of sprites of one texture is a single batch of thousands of triangles; the renderer
// hands it to SDL in slices, and every sprite must still land.
TEST_F(ComposedScene, ALongBatchDrawsEverySprite) {
    world.setScreen({640, 480, 160});
    Canvas& canvas = overlay("Canvas");
    TexturePtr white = Texture::Create(4, 4, colors::kWhite);
    constexpr int kColumns = 40, kRows = 30;  // 1,200 sprites, 7,200 indices
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            Image& cell = box(canvas.object(), "Cell", 0, {0, 0}, {8, 8});
            cell.transform().setAnchors({0, 1}, {0, 1});
            cell.transform().setAnchoredPosition({16.0f * c + 8, -16.0f * r - 8});
            cell.setTexture(white);
            cell.setColor({uint8_t(100 + r), uint8_t(100 + c), 50, 255});
        }
    SceneDrawer drawer;
    drawer.build(world);
    ASSERT_EQ(drawer.list().commands().size(), 1u);
    TexturePtr shot = shoot("draw-long-batch");
    // The canvas is 1536 units high on a 480-pixel screen: 0.3125 pixels a unit.
    const float s = 480 / 1536.0f;
    for (int r : {0, kRows / 2, kRows - 1})
        for (int c : {0, kColumns / 2, kColumns - 1}) {
            const int x = static_cast<int>((16.0f * c + 8) * s), y = static_cast<int>((16.0f * r + 8) * s);
            EXPECT_EQ(shot->pixel(x, y), (Color{uint8_t(100 + r), uint8_t(100 + c), 50, 255}))
                << r << " " << c;
        }
}

}  // namespace
}  // namespace engine::test
