#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Canvas.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, kEps)))
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") against (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

BoxCollider& Box(World& world, const std::string& name, glm::vec3 at, glm::vec3 size, int layer = 0) {
    Object& o = world.createObject(name);
    o.transform().setLocalPosition(at);
    o.setLayer(layer);
    auto& box = o.add<BoxCollider>();
    box.setSize(size);
    return box;
}

// Rays toward +z, as the main camera casts them, against boxes placed, turned and scaled.
TEST(Physics, RaysEnterBoxesWhereTheyFaceThem) {
    struct Case {
        const char* what;
        glm::vec3 at;
        glm::vec3 size;
        float turnZ;
        glm::vec3 scale;
        Ray ray;
        float maxDistance;
        bool hit;
        float distance;
        glm::vec3 normal;
    };
    const Ray down{{0, 0, -100}, {0, 0, 1}};
    const Case cases[] = {
        {"front face", {0, 0, 0}, {10, 10, 10}, 0, {1, 1, 1}, down, kUnlimited, true, 95, {0, 0, -1}},
        {"a flat piece", {0, 0, 0}, {10, 10, 0}, 0, {1, 1, 1}, down, kUnlimited, true, 100, {0, 0, -1}},
        {"beside it", {20, 0, 0}, {10, 10, 0}, 0, {1, 1, 1}, down, kUnlimited, false, 0, {}},
        {"turned 45 degrees: the corner reaches the ray",
         {6.5f, 0, 0},
         {10, 10, 0},
         45,
         {1, 1, 1},
         down,
         kUnlimited,
         true,
         100,
         {0, 0, -1}},
        {"scaled up to reach",
         {12, 0, 0},
         {10, 10, 0},
         0,
         {3, 3, 1},
         down,
         kUnlimited,
         true,
         100,
         {0, 0, -1}},
        {"too far for the limit", {0, 0, 0}, {10, 10, 0}, 0, {1, 1, 1}, down, 99.9f, false, 0, {}},
        {"just within the limit", {0, 0, 0}, {10, 10, 0}, 0, {1, 1, 1}, down, 100, true, 100, {0, 0, -1}},
        {"behind the ray's origin", {0, 0, -200}, {10, 10, 10}, 0, {1, 1, 1}, down, kUnlimited, false, 0, {}},
        {"the ray starts inside", {0, 0, -100}, {10, 10, 10}, 0, {1, 1, 1}, down, kUnlimited, false, 0, {}},
        {"squeezed flat by its scale", {0, 0, 0}, {10, 10, 10}, 0, {0, 1, 1}, down, kUnlimited, false, 0, {}},
        {"from the side, along x",
         {0, 0, 0},
         {10, 10, 10},
         0,
         {1, 1, 1},
         Ray{{-50, 1, 0}, {2, 0, 0}},
         kUnlimited,
         true,
         45,
         {-1, 0, 0}},
        {"a ray with no direction",
         {0, 0, 0},
         {10, 10, 10},
         0,
         {1, 1, 1},
         Ray{{0, 0, -100}, {0, 0, 0}},
         kUnlimited,
         false,
         0,
         {}},
    };
    for (const Case& c : cases) {
        World world;
        BoxCollider& box = Box(world, "Piece", c.at, c.size);
        box.transform().setLocalRotationZ(c.turnZ);
        box.transform().setLocalScale(c.scale);
        const auto hit = Raycast(world, c.ray, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.hit) << c.what;
        if (!hit) continue;
        EXPECT_EQ(hit->collider, &box) << c.what;
        EXPECT_EQ(hit->object, &box.object()) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, kEps) << c.what;
        const Ray unit{c.ray.origin, glm::normalize(c.ray.direction)};
        ExpectNear(hit->point, unit.at(c.distance), c.what);
        ExpectNear(hit->normal, c.normal, c.what);
    }
}

// The tray lies over the pieces; casts see through what they are told to ignore and never see
// what is hidden, switched off or on a layer outside their mask.
TEST(Physics, CastsSeeOnlyLiveCollidersOnTheirLayers) {
    constexpr int kTrayLayer = 8;
    World world;
    BoxCollider& far = Box(world, "Piece 1", {0, 0, 0}, {100, 100, 0});
    BoxCollider& near = Box(world, "Piece 2", {10, 0, -5}, {100, 100, 0});
    BoxCollider& tray = Box(world, "Tray", {0, 0, -50}, {400, 400, 0}, kTrayLayer);
    tray.object().setTag("RaycastBlocker");
    BoxCollider& twin = Box(world, "Piece 3", {0, 0, -5}, {100, 100, 0});  // as near as piece 2
    const Ray ray{{0, 0, -1000}, {0, 0, 1}};

    auto all = RaycastAll(world, ray);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider, &tray);
    EXPECT_EQ(all[1].collider, &near) << "equal distances keep the order of the tree";
    EXPECT_EQ(all[2].collider, &twin);
    EXPECT_EQ(all[3].collider, &far);
    EXPECT_TRUE(Raycast(world, ray)->object->compareTag("RaycastBlocker"));

    const LayerMask notTray = ~LayerMask::of({kTrayLayer});
    EXPECT_EQ(Raycast(world, ray, kUnlimited, notTray)->collider, &near);
    near.setEnabled(false);
    EXPECT_EQ(Raycast(world, ray, kUnlimited, notTray)->collider, &twin);
    twin.object().setActive(false);
    EXPECT_EQ(Raycast(world, ray, kUnlimited, notTray)->collider, &far);
    EXPECT_EQ(RaycastAll(world, ray, 990, notTray).size(), 0u) << "the limit cuts the far piece off";

    // "Ignore Raycast" is left out unless the mask asks for every layer, as the board's test for
    // empty board does.
    far.object().setLayer(kIgnoreRaycastLayer);
    tray.setEnabled(false);
    EXPECT_FALSE(Raycast(world, ray));
    EXPECT_EQ(Raycast(world, ray, kUnlimited, LayerMask::all())->collider, &far);

    // Sizes that are not numbers are refused; negative ones count as their magnitude.
    far.setSize({NAN, 1, 1});
    EXPECT_EQ(far.size(), glm::vec3(100, 100, 0));
    far.setSize({-100, -100, 0});
    EXPECT_EQ(far.size(), glm::vec3(100, 100, 0));
}

// The main camera's ray through a screen point finds the piece drawn there.
TEST(Physics, TheMainCamerasRayFindsWhatIsDrawnUnderAPoint) {
    World world;
    world.setScreen({2048, 1536, 264});
    Object& eye = world.createObject("Main Camera");
    eye.setTag(Camera::kMainCameraTag);
    eye.transform().setLocalPosition({0, 0, -1000});
    eye.add<Camera>();
    BoxCollider& piece = Box(world, "Piece", {300, 200, 0}, {100, 100, 0});
    const Camera* camera = Camera::main(world);
    ASSERT_NE(camera, nullptr);
    // A 1536-high view of a 1536-high screen: a world unit is a device pixel, y turned over.
    const glm::vec2 onPiece{1024 + 300 + 40, 768 - 200 + 40};
    const auto hit = Raycast(world, camera->screenPointToRay(onPiece));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &piece);
    ExpectNear(hit->point, {340, 160, 0}, "hit point");
    EXPECT_FALSE(Raycast(world, camera->screenPointToRay(onPiece + glm::vec2(20, 0))));
}

BoxCollider2D& Panel(Object& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    Object& o = parent.createChild(name);
    o.transform().makeRect();
    o.transform().setSize(size);
    o.transform().setAnchoredPosition(at);
    auto& box = o.add<BoxCollider2D>();
    box.setSize(size);
    return box;
}

// A panel over a cell of a screen canvas: the 2D cast under the finger sees the panel first, and
// 3D casts see neither.
TEST(Physics, TwoDimensionalCastsFindWhatLiesUnderAScreenPoint) {
    World world;
    world.setScreen({2048, 1536, 264});
    Object& canvasObject = world.createObject("Canvas - Collection");
    canvasObject.add<Canvas>();  // screen-space overlay: 1536 units high, here a unit a pixel
    BoxCollider2D& cell = Panel(canvasObject, "Cell", {0, 0}, {400, 400});
    BoxCollider2D& premium = Panel(canvasObject, "Premium - BG", {100, 0}, {200, 200});
    world.step(1.0f / 60);  // the canvas places itself for the screen

    const glm::vec2 centre{1024, 768};
    auto all = Raycast2DAll(world, centre + glm::vec2(100, 0));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, &premium) << "drawn later, so in front";
    EXPECT_EQ(all[1].collider, &cell);
    EXPECT_EQ(Raycast2D(world, centre + glm::vec2(-150, 0))->collider, &cell);
    EXPECT_EQ(Raycast2D(world, centre + glm::vec2(-150, -150))->object, &cell.object());
    EXPECT_FALSE(Raycast2D(world, centre + glm::vec2(-201, 0))) << "just beside the cell";

    premium.object().setLayer(kIgnoreRaycastLayer);
    EXPECT_EQ(Raycast2D(world, centre + glm::vec2(100, 0))->collider, &cell);
    EXPECT_EQ(Raycast2D(world, centre + glm::vec2(100, 0), LayerMask::all())->collider, &premium);
    cell.setEnabled(false);
    EXPECT_FALSE(Raycast2D(world, centre));
    EXPECT_FALSE(Raycast(world, Ray{{0, 0, -1000}, {0, 0, 1}}, kUnlimited, LayerMask::all()));
}

}  // namespace
}  // namespace engine
