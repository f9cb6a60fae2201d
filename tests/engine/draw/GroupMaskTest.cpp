#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/draw/CanvasGroup.h"
#include "engine/draw/DrawFixture.h"
#include "engine/draw/GraphicRaycast.h"
#include "engine/draw/Mask.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A panel with two cards, the second holding a badge; on a tablet overlay a unit is a pixel and the
// panel's centre is the screen's (1024, 768).
class Panel : public DrawScene {
  protected:
    static constexpr uint8_t kPanel = 1, kLeft = 2, kRight = 3, kBadge = 4;

    Panel() {
        panel = &box(canvas.object(), "Panel", kPanel, {0, 0}, {600, 400});
        left = &box(panel->object(), "Left", kLeft, {-150, 0}, {200, 200});
        right = &box(panel->object(), "Right", kRight, {150, 0}, {200, 200});
        badge = &box(right->object(), "Badge", kBadge, {130, 130}, {80, 80});  // over the card's corner
    }

    std::vector<int> alphas() {
        std::vector<int> out;
        SceneDrawer drawer;
        drawer.build(world);
        const auto v = drawer.list().vertices();
        for (std::size_t i = 0; i < v.size(); i += 4) out.push_back(v[i].color.a);
        return out;
    }
    std::vector<int> hits(glm::vec2 at) {
        std::vector<int> ids;
        for (const GraphicHit& h : RaycastGraphics(world, at)) ids.push_back(h.graphic->color().r);
        return ids;
    }

    Canvas& canvas = overlay("Canvas");
    Image* panel = nullptr;
    Image* left = nullptr;
    Image* right = nullptr;
    Image* badge = nullptr;
};

TEST_F(Panel, GroupAlphaMultipliesEverythingBelowIt) {
    right->setAlpha(0.5f);
    auto& group = panel->object().add<CanvasGroup>();
    group.setAlpha(0.5f);
    EXPECT_THAT(alphas(), ElementsAre(128, 128, 64, 128));
    // A group inside a group multiplies again, unless it ignores those above it.
    auto& inner = right->object().add<CanvasGroup>();
    inner.setAlpha(0.5f);
    EXPECT_THAT(alphas(), ElementsAre(128, 128, 32, 64));
    inner.setIgnoreParentGroups(true);
    EXPECT_THAT(alphas(), ElementsAre(128, 128, 64, 128));
    EXPECT_FLOAT_EQ(CanvasGroup::alphaAt(badge->object()), 0.5f);
    // The graphic's cross-fade multiplies too, apart from its colour.
    badge->crossFadeAlpha(0.5f, 0);
    EXPECT_THAT(alphas(), ElementsAre(128, 128, 64, 64));
    // At zero nothing below draws at all.
    group.setAlpha(0);
    EXPECT_THAT(alphas(), IsEmpty());
}

TEST_F(Panel, HiddenDisabledAndClearGraphicsDrawNothing) {
    left->setEnabled(false);
    right->object().setActive(false);
    EXPECT_THAT(drawnIds(), ElementsAre(kPanel));
    right->object().setActive(true);
    right->setAlpha(0);
    // A clear card draws nothing, its badge still does.
    EXPECT_THAT(drawnIds(), ElementsAre(kPanel, kBadge));
}

TEST_F(Panel, MaskClipsWhatLiesBelowItToItsRectangle) {
    auto& mask = right->object().add<Mask>();
    SceneDrawer drawer;
    drawer.build(world);
    // The panel and the left card unclipped, the right card's own graphic too; its badge cut to
    // the card's rectangle: device pixels 1074 to 1274 across, 668 to 868 down.
    const auto commands = drawer.list().commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_FALSE(commands[0].clipped);
    EXPECT_TRUE(commands[1].clipped);
    EXPECT_EQ(commands[1].clip, (ScreenRect{1074, 668, 200, 200}));
    EXPECT_EQ(commands[1].indexCount, 6u);  // the badge alone

    mask.setShowMaskGraphic(false);
    EXPECT_THAT(drawnIds(), ElementsAre(kPanel, kLeft, kBadge));
    // Switched off, the mask clips nothing and its graphic shows again.
    mask.setEnabled(false);
    drawer.build(world);
    EXPECT_EQ(drawer.list().commands().size(), 1u);
    EXPECT_THAT(drawnIds(), ElementsAre(kPanel, kLeft, kRight, kBadge));
}

TEST_F(Panel, HitsFrontToBackHonouringMasksGroupsAndActivity) {
    // The card spans 1074 to 1274 across and 668 to 868 down, the panel 724 to 1324 and 568 to
    // 968, the badge 1264 to 1344 and 598 to 678.
    const glm::vec2 onBadgeInsideCard{1270, 672};
    const glm::vec2 onBadgeOutsideCard{1334, 610};
    EXPECT_THAT(hits(onBadgeInsideCard), ElementsAre(kBadge, kRight, kPanel));
    EXPECT_THAT(hits(onBadgeOutsideCard), ElementsAre(kBadge));
    EXPECT_THAT(hits({1024 - 150, 768}), ElementsAre(kLeft, kPanel));

    // A point outside a mask's rectangle misses what it clips, inside it does not.
    auto& mask = right->object().add<Mask>();
    EXPECT_THAT(hits(onBadgeOutsideCard), IsEmpty());
    EXPECT_THAT(hits(onBadgeInsideCard), ElementsAre(kBadge, kRight, kPanel));
    mask.setEnabled(false);
    EXPECT_THAT(hits(onBadgeOutsideCard), ElementsAre(kBadge));

    // Rays pass through a group that does not block them, and through what is not a target.
    auto& group = right->object().add<CanvasGroup>();
    group.setBlocksRaycasts(false);
    EXPECT_THAT(hits(onBadgeInsideCard), ElementsAre(kPanel));
    group.setBlocksRaycasts(true);
    badge->setRaycastTarget(false);
    EXPECT_THAT(hits(onBadgeInsideCard), ElementsAre(kRight, kPanel));

    // Clear graphics are hit areas; hidden ones are not there at all.
    right->setAlpha(0);
    EXPECT_THAT(hits(onBadgeInsideCard), ElementsAre(kRight, kPanel));
    right->object().setActive(false);
    EXPECT_THAT(hits(onBadgeInsideCard), ElementsAre(kPanel));
    // A canvas over the panel takes the point first.
    Canvas& popup = overlay("Popup", 5);
    box(popup.object(), "Dim", 9, {0, 0}, {2048, 1536});
    EXPECT_THAT(hits(onBadgeInsideCard), ElementsAre(9, kPanel));
    EXPECT_TRUE(badge->hitTest({1300, 640}));
    EXPECT_FALSE(badge->hitTest({1250, 640}));
}

TEST_F(Panel, TurnedAndScaledGraphicsAreHitInTheirOwnRectangle) {
    left->transform().setLocalRotationZ(45);
    // The corner of the unturned square now lies outside the diamond.
    EXPECT_THAT(hits({1024 - 150 + 95, 768 - 95}), ElementsAre(kPanel));
    EXPECT_THAT(hits({1024 - 150 + 135, 768}), ElementsAre(kLeft, kPanel));
    panel->transform().setLocalScale(glm::vec3(0.5f));
    EXPECT_THAT(hits({1024 - 75, 768}), ElementsAre(kLeft, kPanel));
    EXPECT_THAT(hits({1024 - 250, 768}), IsEmpty());
}

}  // namespace
}  // namespace engine::test
