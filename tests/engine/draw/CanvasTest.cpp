/*
 * Checks where canvases end up on screen and in the canvas tree. The parameterised tests put a
 * 100-unit square in a root canvas's top right corner and compare its pixel rectangle with one
 * computed from the screen alone, for an overlay, for a canvas tied to a camera and after a change
 * of screen. The other tests cover nested canvases and frames in which nothing moves. Placement is
 * refreshed by world.step, so a test that moves a camera or swaps the screen steps before it
 * measures again.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/draw/DrawFixture.h"
#include "engine/draw/ScreenView.h"

namespace engine::test {
namespace {

// Serves both pixel rectangles and canvas units.
constexpr float kEps = 1e-2f;

void ExpectRectNear(const ScreenRect& a, const ScreenRect& b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.w, b.w, kEps);
    EXPECT_NEAR(a.h, b.h, kEps);
}

struct ScreenCase {
    const char* name;
    ScreenInfo screen;
    float unitsWide;  // the root canvas's width in canvas units
    float scale;      // device pixels per canvas unit
};

// DrawScene is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would add a second Test base.
class RootCanvas : public DrawScene, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    // A 100-unit square in the canvas's top right corner.
    Object& corner(Canvas& canvas) {
        Object& o = box(canvas.object(), "corner", 1).object();
        o.transform().setAnchors({1, 1}, {1, 1});
        o.transform().setPivot({1, 1});
        o.transform().setAnchoredPosition({0, 0});
        return o;
    }
    ScreenRect expectedCorner() const {
        // On the 1920 x 1080 phone the scale is 1080 / 1536 = 0.703, so the square is 70.3 pixels
        // wide and starts at x = 1849.7. Its y is 0 because screen rectangles count down from the
        // top.
        const ScreenCase& c = GetParam();
        return {c.screen.width - 100 * c.scale, 0, 100 * c.scale, 100 * c.scale};
    }
};

TEST_P(RootCanvas, OverlayIsTheScreen1536UnitsHigh) {
    const ScreenCase& c = GetParam();
    world.setScreen(c.screen);
    Canvas& canvas = overlay("Canvas");
    EXPECT_NEAR(canvas.transform().size().x, c.unitsWide, kEps);
    EXPECT_NEAR(canvas.transform().size().y, Canvas::kReferenceHeight, kEps);
    // Tighter than kEps, which would let a scale of 0.65 be wrong by 1.5%.
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
    ExpectRectNear(ScreenRectOf(corner(canvas).transform()), expectedCorner());
    // The screen's centre is the canvas's centre.
    auto local = ScreenToLocalPoint(canvas.transform(), {c.screen.width / 2.0f, c.screen.height / 2.0f});
    ASSERT_TRUE(local);
    EXPECT_NEAR(glm::length(*local), 0, kEps);
}

TEST_P(RootCanvas, CameraCanvasFillsItsCameraAndFollowsIt) {
    const ScreenCase& c = GetParam();
    world.setScreen(c.screen);
    Camera& cam = camera("Camera", 0, {500, -300, -50});
    cam.setOrthographicSize(300);
    Object& o = world.createObject("Canvas");
    auto& canvas = o.add<Canvas>();
    canvas.setRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&cam);
    Object& square = corner(canvas);
    // No frame has been stepped yet, so setting the camera must be enough to place the canvas.
    ExpectRectNear(ScreenRectOf(square.transform()), expectedCorner());
    // At its plane distance in front of the camera.
    EXPECT_NEAR(cam.worldToScreenPoint(o.transform().worldPosition()).z, Canvas::kDefaultPlaneDistance, kEps);

    // The camera pans and zooms: after the frame the canvas still covers the screen.
    cam.transform().setLocalPosition({-800, 40, -50});
    // The view grows threefold, so the canvas must grow with it for the square to keep its pixel
    // size.
    cam.setOrthographicSize(900);
    world.step(1 / 60.0f);
    ExpectRectNear(ScreenRectOf(square.transform()), expectedCorner());
}

TEST_P(RootCanvas, FollowsANewScreen) {
    Canvas& canvas = overlay("Canvas");
    Object& square = corner(canvas);
    world.step(1 / 60.0f);
    // Until here the canvas stood on the fixture's tablet screen; the Tablet case therefore sets
    // the same screen again.
    world.setScreen(GetParam().screen);
    world.step(1 / 60.0f);
    ExpectRectNear(ScreenRectOf(square.transform()), expectedCorner());
}

// Width in units is 1536 times the aspect ratio: 2730.7 for the phone, 3379.2 for the wide screen.
INSTANTIATE_TEST_SUITE_P(Screens, RootCanvas,
                         ::testing::Values(ScreenCase{"Tablet", kTablet, 2048, 1},
                                           ScreenCase{"Phone", kPhone, 1536 * 1920 / 1080.0f, 1080 / 1536.0f},
                                           ScreenCase{
                                               "Wide", {2200, 1000, 300}, 1536 * 2.2f, 1000 / 1536.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DrawScene, NestedCanvasesShareTheirRootsPlaceAndMode) {
    Canvas& root = overlay("Root");
    Object& panel = box(root.object(), "Panel", 1).object();
    Object& pieceObject = box(panel, "Piece", 2).object();
    auto& piece = pieceObject.add<Canvas>();
    EXPECT_EQ(piece.parentCanvas(), &root);
    EXPECT_EQ(&piece.rootCanvas(), &root);
    EXPECT_FALSE(piece.isSortingEntry());
    piece.setOverrideSorting(true);
    EXPECT_TRUE(piece.isSortingEntry());
    // A nested canvas is not placed on the screen: it stays where its parent puts it.
    EXPECT_EQ(pieceObject.transform().size(), glm::vec2(100, 100));
    // A frame places root canvases, and must leave this one at 100 x 100.
    world.step(1 / 60.0f);
    EXPECT_EQ(pieceObject.transform().size(), glm::vec2(100, 100));
    // A switched-off canvas is no canvas.
    root.setEnabled(false);
    EXPECT_EQ(piece.parentCanvas(), nullptr);
    EXPECT_EQ(Canvas::of(panel), nullptr);
}

TEST_F(DrawScene, UnchangedScreenCanvasesStayUnchanged) {
    Camera& cam = camera("Camera", 0, {13.3f, -7.1f, -20});
    // An uneven position and turn make rounding differences likely to show if the placement is
    // computed anew.
    cam.transform().setLocalRotationZ(17);
    auto& canvas = world.createObject("Canvas").add<Canvas>();
    canvas.setRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&cam);
    overlay("Overlay");
    world.step(1 / 60.0f);
    // Placing again what is already placed writes nothing: the frame stays unchanged.
    const auto version = world.version();
    world.step(1 / 60.0f);
    world.step(1 / 60.0f);
    EXPECT_EQ(world.version(), version);
}

}  // namespace
}  // namespace engine::test
