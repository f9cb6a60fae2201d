/*
 * Checks how local, world and anchored placement are derived from one another on a parent and
 * child pair. Each test sets one form and reads another, often changing the parent in between so
 * that a stale cached value would show. The expected numbers can be worked out by hand: a point is
 * scaled, then turned, then shifted by its parent, and a rectangle is its anchors' span plus
 * sizeDelta, laid around the pivot.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

// Compares each component on its own. A failing check evaluates the arguments again to print them,
// so pass expressions without side effects.
#define EXPECT_VEC_NEAR(a, b)                                                                           \
    EXPECT_TRUE(glm::all(glm::epsilonEqual(glm::vec3(a), glm::vec3(b), kEps)))                          \
        << "(" << (a).x << ", " << (a).y << ", " << (a).z << ") vs (" << (b).x << ", " << (b).y << ", " \
        << (b).z << ")"

struct Transforms : ::testing::Test {
    // Must stay first: the two references below are initialised from it, in order of declaration.
    World world;
    Object& parent = world.createObject("parent");
    Object& child = parent.createChild("child");
};

TEST_F(Transforms, WorldPlacementFollowsTheParentChain) {
    parent.transform().setLocalPosition({100, 50, 0});
    parent.transform().setLocalRotationZ(90);
    parent.transform().setLocalScale(glm::vec3(2));
    child.transform().setLocalPosition({10, 0, -200});

    // Turned a quarter counter-clockwise and doubled: +x becomes +y, twice as long.
    EXPECT_VEC_NEAR(child.transform().worldPosition(), glm::vec3(100, 70, -400));
    EXPECT_NEAR(child.transform().worldScale().x, 2, kEps);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(child.transform().worldRotation())).z, 90, kEps);

    // Caches follow a later move of the parent.
    parent.transform().setLocalPosition({0, 0, 0});
    // The earlier read had the chance to cache (100, 70, -400); only the parent has moved since,
    // so the child must notice that by itself.
    EXPECT_VEC_NEAR(child.transform().worldPosition(), glm::vec3(0, 20, -400));
    EXPECT_TRUE(world.validate());
}

TEST_F(Transforms, SettingWorldValuesUndoesTheParent) {
    parent.transform().setLocalPosition({100, 0, 0});
    parent.transform().setLocalScale(glm::vec3(4));
    child.transform().setWorldPosition({120, 40, 0});
    // (120 - 100) / 4 = 5 and 40 / 4 = 10.
    EXPECT_VEC_NEAR(child.transform().localPosition(), glm::vec3(5, 10, 0));
    child.transform().setWorldScale(glm::vec3(1));
    EXPECT_VEC_NEAR(child.transform().localScale(), glm::vec3(0.25f));
}

TEST_F(Transforms, ReparentKeepsWorldPlacementUnlessAskedToKeepLocal) {
    Object& other = world.createObject("other");
    other.transform().setLocalPosition({-50, 30, 0});
    other.transform().setLocalRotationZ(-90);
    parent.transform().setLocalPosition({10, 10, 0});
    child.transform().setLocalPosition({5, 0, 0});
    child.transform().setLocalRotationZ(30);

    glm::vec3 before = child.transform().worldPosition();
    child.setParent(&other);
    EXPECT_VEC_NEAR(child.transform().worldPosition(), before);
    // The world angle stays 30 under a parent turned by -90, so the local one becomes 30 - (-90) =
    // 120.
    EXPECT_NEAR(child.transform().localEulerAngles().z, 120, kEps);
    EXPECT_EQ(child.parent(), &other);
    EXPECT_EQ(parent.childCount(), 0u);

    child.setParent(&parent, Keep::Local);
    // The local position left by the first move, (20, 65), is now kept as it is. This parent has
    // no turn or scale, so a plain sum gives the world position.
    EXPECT_VEC_NEAR(child.transform().worldPosition(),
                    glm::vec3(10, 10, 0) + child.transform().localPosition());
    EXPECT_TRUE(world.validate());
}

TEST_F(Transforms, EulerAnglesReadInZeroTo360) {
    child.transform().setLocalRotationZ(-90);
    EXPECT_NEAR(child.transform().localEulerAngles().z, 270, kEps);
    child.transform().setLocalRotationZ(360);
    // A full turn reads as 0, so the range leaves 360 out.
    EXPECT_NEAR(child.transform().localEulerAngles().z, 0, kEps);
}

TEST_F(Transforms, AnchoredRectFollowsItsParentsRectangle) {
    Transform& p = parent.transform();
    p.setSizeDelta({1000, 600});  // anchors at the centre: the size is sizeDelta
    EXPECT_EQ(p.rect(), (Rect{-500, -300, 1000, 600}));

    Transform& c = child.transform();
    // Stretched across the parent's width, 100 high, at the top edge, pivot at its own top.
    c.setAnchors({0, 1}, {1, 1});
    c.setPivot({0.5f, 1});
    c.setSizeDelta({-40, 100});
    c.setAnchoredPosition({0, -10});
    // Width is 1000 - 40 = 960. Both anchors share one height, so sizeDelta alone gives the 100.
    // The rectangle is relative to the pivot: x = -0.5 * 960, y = -1 * 100.
    EXPECT_EQ(c.rect(), (Rect{-480, -100, 960, 100}));
    // The parent's top edge is at 300, and the anchored position puts the pivot 10 below it.
    EXPECT_VEC_NEAR(c.localPosition(), glm::vec3(0, 290, 0));

    // The parent grows: the child keeps its anchored position, its local position follows.
    p.setSizeDelta({1200, 800});
    EXPECT_EQ(c.rect().width, 1160);
    EXPECT_VEC_NEAR(c.localPosition(), glm::vec3(0, 390, 0));
    EXPECT_VEC_NEAR(c.worldPosition(), glm::vec3(0, 390, 0));

    // And the other way round: a local position moves the anchored one.
    c.setLocalPosition({20, 300, -5});
    // The top edge is now at 400, so 300 - 400 = -100.
    EXPECT_EQ(c.anchoredPosition(), glm::vec2(20, -100));
    EXPECT_EQ(c.localPosition().z, -5);

    c.setSizeWithCurrentAnchors(Axis::Horizontal, 300);
    EXPECT_EQ(c.size().x, 300);
    // The anchors already span 1200, so a width of 300 needs 300 - 1200 = -900.
    EXPECT_EQ(c.sizeDelta().x, -900);
}

TEST_F(Transforms, BecomingARectKeepsThePlacementAndAnchorsThenMoveIt) {
    parent.transform().setSizeDelta({400, 400});
    parent.transform().setPivot({0, 0});  // the parent's rectangle runs from its pivot up and right
    child.transform().setLocalPosition({30, 40, 0});
    child.transform().makeRect();
    EXPECT_VEC_NEAR(child.transform().localPosition(), glm::vec3(30, 40, 0));
    // The parent's centre is at (200, 200) from its pivot: 30 - 200 = -170 and 40 - 200 = -160.
    EXPECT_EQ(child.transform().anchoredPosition(), glm::vec2(-170, -160))
        << "measured from the centre anchor";
    // New anchors keep the anchored position, so the object moves with them.
    child.transform().setAnchors({0, 0}, {0, 0});
    EXPECT_VEC_NEAR(child.transform().localPosition(), glm::vec3(-170, -160, 0));
    child.transform().setSizeDelta({100, 50});
    auto corners = child.transform().worldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, half of 100 x 50 either side of the
    // pivot.
    EXPECT_VEC_NEAR(corners[0], glm::vec3(-220, -185, 0));
    EXPECT_VEC_NEAR(corners[2], glm::vec3(-120, -135, 0));
}

TEST_F(Transforms, VersionMovesOnEveryVisibleChange) {
    auto v = world.version();
    child.transform().setLocalPosition({1, 2, 3});
    EXPECT_GT(world.version(), v);
    v = world.version();
    child.setActive(false);
    EXPECT_GT(world.version(), v);
    v = world.version();
    (void)child.transform().worldPosition();  // reading changes nothing
    // The child's world position was not asked for since its move, so even a read that must work
    // it out leaves the version alone.
    EXPECT_EQ(world.version(), v);
}

}  // namespace
