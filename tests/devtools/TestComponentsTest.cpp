// The developer scene of the test components: the pointer that faces its target, the button that
// shows the game-ending menu, the tile column, and the bilinear resize.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "app/BuildInfo.h"
#include "core/KTResources.h"
#include "devtools/FbTestButton.h"
#include "devtools/KTTestScript.h"
#include "devtools/RightPanelLayer.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "scenes/devtools/TestComponentsLayout.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Angles are in degrees, counterclockwise from straight up: a target on the right gives -90, one
// on the left 90, and one up and to the right at (3, 3) gives -45.
TEST(TestComponents, ThePointerTurnsItsUpDirectionToTheTarget) {
    struct Case {
        glm::vec2 target;
        float degrees;
    };
    for (Case c : {Case{{0, 5}, 0}, Case{{5, 0}, -90}, Case{{-5, 0}, 90}, Case{{3, 3}, -45}}) {
        EXPECT_NEAR(KTTestScript::FacingAngle({0, 0}, c.target), c.degrees, 1e-4)
            << c.target.x << "," << c.target.y;
    }
    // From (1, 1) the target lies straight up, hence 0. Measured from the world's origin it would
    // be about -26.6.
    EXPECT_NEAR(KTTestScript::FacingAngle({1, 1}, {1, 2}), 0, 1e-4) << "measured from the pointer";

    engine::World world;
    engine::Object& target = world.createObject("Target");
    target.transform().setWorldPosition({-40, 70, 0});
    engine::Object& pointer = world.createObject("Pointer");
    pointer.transform().setWorldPosition({20, -10, 0});
    // The component is given a handle to the target, not a position, so it can follow the target
    // when the loop moves it.
    pointer.add<KTTestScript>()._origPos = target.handle();
    // The pointer stands at (20, -10). The first place gives the offset (-60, 80), so its up
    // direction must become (-0.6, 0.8); the other two lie exactly to the right and exactly below.
    for (glm::vec3 at : {glm::vec3(-40, 70, 0), glm::vec3(300, -10, 0), glm::vec3(20, -500, 0)}) {
        target.transform().setWorldPosition(at);
        // The turn happens during a step, so the rotation can be checked only after it.
        world.step(kFrame);
        const glm::vec3 up = pointer.transform().worldRotation() * glm::vec3(0, 1, 0);
        const glm::vec3 toTarget = glm::normalize(at - pointer.transform().worldPosition());
        EXPECT_NEAR(up.x, toTarget.x, 1e-4);
        EXPECT_NEAR(up.y, toTarget.y, 1e-4);
        EXPECT_NEAR(up.z, 0, 1e-4);
    }
}

// The first button leaves isTesting at its default and stays active, the second clears it and is
// switched off by the step. The menu is then shown by calling the handler directly, without a
// click.
TEST(TestComponents, TheTestButtonShowsTheMenuAndOnlyWhileTesting) {
    engine::World world;
    engine::Object& menu = world.createObject("Game Ending");
    menu.setActive(false);
    engine::Object& shown = world.createObject("Testing");
    auto& testing = shown.add<FbTestButton>();
    testing.GameEndingMenu = menu.handle();
    engine::Object& hidden = world.createObject("Not testing");
    hidden.add<FbTestButton>().isTesting = false;
    world.step(kFrame);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    testing.ShowGameEnding();
    EXPECT_TRUE(menu.activeSelf());
}

// Uses the real asset folder, and the step after loading gives the panel the chance to build its
// column.
TEST(TestComponents, TheSceneLaysOutItsTileColumnWhenItStarts) {
    const KTResources resources(app::DefaultAssetDir() / "resources");
    engine::World world;
    scenes::RegisterTestComponentsScene(world, &resources);
    ASSERT_TRUE(world.loadScene(scenes::kTestComponentsScene));
    world.step(kFrame);

    engine::Object* panel = world.find(std::string("/") + scenes::kTestComponentsScene + "/Right Panel");
    ASSERT_TRUE(panel);
    const auto* layer = panel->get<RightPanelLayer>();
    ASSERT_TRUE(layer);
    // The panel is as wide as a tile, so each tile takes that and the gap.
    const float width = panel->transform().size().x;
    // Worked out from the panel's width, while the tile positions below use kTileHeight; the two
    // agree because a tile is as high as the panel is wide.
    const float height = RightPanelLayer::kNumberOfTiles * (width + RightPanelLayer::kYOffset);
    EXPECT_FLOAT_EQ(panel->transform().size().y, height);
    EXPECT_FLOAT_EQ(panel->transform().anchoredPosition().y, -60 - height) << "lowered by its height";
    // The counts are asserted first because the loop indexes the children by number.
    ASSERT_EQ(panel->childCount(), static_cast<std::size_t>(RightPanelLayer::kNumberOfTiles));
    ASSERT_EQ(layer->tiles.size(), panel->childCount());
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
        const engine::Object& tile = panel->child(i);
        // Going down is negative: tile 0 sits at 0, and each next one is a tile height and a gap
        // lower.
        EXPECT_FLOAT_EQ(tile.transform().anchoredPosition().y,
                        -static_cast<float>(i) * (RightPanelLayer::kYOffset + RightPanelLayer::kTileHeight));
        const auto* image = tile.get<engine::Image>();
        ASSERT_TRUE(image && image->texture()) << "tile " << i << " shows the tile picture";
        EXPECT_EQ(image->texture()->width(), static_cast<int>(RightPanelLayer::kTileHeight));
    }

    engine::Object* menu = world.find(std::string("/") + scenes::kTestComponentsScene + "/Game Ending");
    EXPECT_FALSE(menu) << "hidden until the button shows it";
}

// Red and green change along x and blue along y, so a wrong channel tells which axis was blended
// wrongly.
TEST(TestComponents, TheResizeBlendsNeighboursAndOnlyKnowsBilinear) {
    engine::Texture source(2, 2);
    source.setPixel(0, 0, {0, 0, 0, 255});
    source.setPixel(1, 0, {200, 100, 0, 255});
    source.setPixel(0, 1, {0, 0, 200, 255});
    source.setPixel(1, 1, {200, 100, 200, 255});

    // At the same size each sample falls on a whole source pixel, so nothing is blended.
    engine::TexturePtr same = RightPanelLayer::resizeTexture(source, 2, 2, RightPanelLayer::kBilinear);
    ASSERT_TRUE(same);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(same->pixel(x, y), source.pixel(x, y)) << x << "," << y;

    // Going from 2 to 4 pixels, output x reads source position x * 2 / 4. Pixel 1 reads 0.5, half
    // way from 0 to 200, which is 100. Pixel 3 reads 1.5, whose right neighbour would be column 2,
    // so column 1 is used for both and 200 comes out.
    engine::TexturePtr wide = RightPanelLayer::resizeTexture(source, 4, 4, RightPanelLayer::kBilinear);
    ASSERT_EQ(wide->width(), 4);
    ASSERT_EQ(wide->height(), 4);
    EXPECT_EQ(wide->pixel(0, 0), source.pixel(0, 0));
    EXPECT_EQ(wide->pixel(1, 0), (engine::Color{100, 50, 0, 255})) << "half way along the row";
    EXPECT_EQ(wide->pixel(1, 1), (engine::Color{100, 50, 100, 255})) << "the four blended";
    EXPECT_EQ(wide->pixel(3, 3), source.pixel(1, 1)) << "the last column and row clamped";
    EXPECT_EQ(wide->pixel(3, 1), (engine::Color{200, 100, 100, 255}));

    // For a mode other than kBilinear the result is still a texture of the requested size, but its
    // pixels keep the default colour.
    engine::TexturePtr blank = RightPanelLayer::resizeTexture(source, 5, 3, 0);
    ASSERT_EQ(blank->width(), 5);
    ASSERT_EQ(blank->height(), 3);
    for (engine::Color c : blank->pixels()) EXPECT_EQ(c, engine::Color{});
}

}  // namespace
