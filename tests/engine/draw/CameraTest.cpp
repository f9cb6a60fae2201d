#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/draw/DrawFixture.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-2f;

#define EXPECT_VEC3_NEAR(a, b)                                                                          \
    EXPECT_TRUE(glm::all(glm::epsilonEqual(glm::vec3(a), glm::vec3(b), kEps)))                          \
        << "(" << (a).x << ", " << (a).y << ", " << (a).z << ") vs (" << (b).x << ", " << (b).y << ", " \
        << (b).z << ")"

struct CameraCase {
    const char* name;
    ScreenInfo screen;
    glm::vec3 position;
    float turn;  // degrees about z
    float size;  // orthographic
    Rect viewport;
};

class CameraConversions : public DrawScene, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraConversions, ScreenAndWorldRoundTrip) {
    const CameraCase& c = GetParam();
    world.setScreen(c.screen);
    Camera& cam = camera("Camera", 0, c.position);
    cam.transform().setLocalRotationZ(c.turn);
    cam.setOrthographicSize(c.size);
    cam.setViewport(c.viewport);

    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(300, -120, 40), glm::vec3(-1500, 900, 500)}) {
        const glm::vec3 s = cam.worldToScreenPoint(p);
        EXPECT_VEC3_NEAR(cam.screenToWorldPoint(s), p);
        // The distance is measured along the view from the camera's plane.
        EXPECT_NEAR(s.z, p.z - c.position.z, kEps);
        // The ray through a point's screen position passes through the point.
        const Ray ray = cam.screenPointToRay(glm::vec2(s));
        EXPECT_VEC3_NEAR(ray.at(s.z), p);
        EXPECT_VEC3_NEAR(ray.direction, glm::vec3(0, 0, 1));
    }

    // The centre of the viewport sees the camera's own x and y.
    const ScreenRect r = cam.pixelRect();
    EXPECT_VEC3_NEAR(cam.screenToWorldPoint(r.x + r.w / 2, r.y + r.h / 2, 10),
                     glm::vec3(c.position.x, c.position.y, c.position.z + 10));
    // The viewport's height spans twice the orthographic size.
    const glm::vec3 top = cam.screenToWorldPoint(r.x + r.w / 2, r.y, 0);
    const glm::vec3 bottom = cam.screenToWorldPoint(r.x + r.w / 2, r.y + r.h, 0);
    EXPECT_NEAR(glm::length(top - bottom), 2 * c.size, kEps);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraConversions,
    ::testing::Values(CameraCase{"Tablet", kTablet, {0, 0, -1000}, 0, 768, {0, 0, 1, 1}},
                      CameraCase{"PhoneMoved", kPhone, {240, -75, -500}, 0, 540, {0, 0, 1, 1}},
                      CameraCase{"Turned", kTablet, {10, 20, -100}, 90, 400, {0, 0, 1, 1}},
                      CameraCase{"RightHalf", kTablet, {0, 0, -10}, 0, 768, {0.5f, 0, 0.5f, 1}},
                      CameraCase{"LowerLeftQuarter", kPhone, {5, 5, -10}, 30, 100, {0, 0, 0.5f, 0.5f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(DrawScene, CameraMapsTheWorldUpwardsAndRightwardsOnTheScreen) {
    Camera& cam = camera("Camera", 0, {100, 50, -10});
    // 1536 pixels over 2 x 768 units: a unit a pixel; y up in the world is up on the screen.
    EXPECT_VEC3_NEAR(cam.worldToScreenPoint({100, 50, 0}), glm::vec3(1024, 768, 10));
    EXPECT_VEC3_NEAR(cam.worldToScreenPoint({110, 60, 0}), glm::vec3(1034, 758, 10));
    EXPECT_VEC3_NEAR(cam.screenToWorldPoint(0, 0, 0), glm::vec3(100 - 1024, 50 + 768, -10));

    // Turned a quarter counter-clockwise, the camera's right is the world's +y, so the world
    // seems turned the other way.
    cam.transform().setLocalRotationZ(90);
    EXPECT_VEC3_NEAR(cam.worldToScreenPoint({100, 60, 0}), glm::vec3(1034, 768, 10));

    // The lower half of the screen: pixels from 768 down.
    cam.setViewport({0, 0, 1, 0.5f});
    EXPECT_EQ(cam.pixelRect(), (ScreenRect{0, 768, 2048, 768}));
    // Refused: a camera's view has a size.
    cam.setOrthographicSize(0);
    EXPECT_EQ(cam.orthographicSize(), 768);
}

TEST_F(DrawScene, MainCameraIsTheEnabledTaggedOne) {
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera& other = camera("Other", 0);
    Camera& first = camera("First", 2);
    Camera& second = camera("Second", 1);
    EXPECT_EQ(Camera::main(world), nullptr);
    first.object().setTag(Camera::kMainCameraTag);
    second.object().setTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(world), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(world), &second);
    second.object().setActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
    // By depth: the disabled and the hidden take no part.
    EXPECT_EQ(Camera::allByDepth(world), std::vector<Camera*>{&other});
}

}  // namespace
}  // namespace engine::test
