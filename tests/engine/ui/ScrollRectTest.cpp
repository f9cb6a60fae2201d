#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/scroll/ScrollPhysics.h"
#include "engine/ui/scroll/ScrollRect.h"

using namespace engine;

namespace {

// A 400 x 400 view over content 1200 high, anchored at the top: at anchored y 0 the content's top
// edge is at the view's, at 800 its bottom edge is.
class Scrolling : public uitest::UiFixture {
  protected:
    Scrolling() {
        content.transform().setAnchors({0, 1}, {1, 1});
        content.transform().setPivot({0.5f, 1});
        content.transform().setSizeDelta({0, 1200});
        scroll.setContent(&content);
        scroll.setHorizontal(false);
        scroll.onValueChanged.subscribe(view.lifetime(), [this](glm::vec2 p) { reported.push_back(p.y); });
        world.step(uitest::kFrame);
        reported.clear();
    }
    float y() const { return content.transform().anchoredPosition().y; }
    void setY(float v) { content.transform().setAnchoredPosition({0, v}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(uitest::kFrame);
    }

    Object& view = box(canvas, "View", {0, 0}, {400, 400});
    ScrollRect& scroll = view.add<ScrollRect>();
    Object& content = view.createChild("Content");
    std::vector<float> reported;
};

TEST_F(Scrolling, ElasticContentSpringsBackFrameByFrame) {
    setY(-100);  // pulled 100 below its top
    // A critically damped spring of 0.1 s from 100 out, at 64 frames a second.
    const struct {
        int frame;
        float y, velocity;
    } expected[] = {{1, -96.0450f, 457.357f},
                    {2, -87.0171f, 669.362f},
                    {4, -64.5186f, 716.873f},
                    {8, -28.7788f, 411.125f},
                    {16, -4.05658f, 67.6097f}};
    int at = 0;
    for (const auto& e : expected) {
        frames(e.frame - at);
        at = e.frame;
        SCOPED_TRACE("frame " + std::to_string(e.frame));
        EXPECT_NEAR(y(), e.y, 0.001f);
        EXPECT_NEAR(scroll.velocity().y, e.velocity, 0.01f);
    }
    frames(200);
    EXPECT_NEAR(y(), 0, 0.002f);
    EXPECT_EQ(scroll.velocity().y, 0);
}

TEST_F(Scrolling, AFlingCoastsAndDiesAway) {
    setY(400);
    scroll.setVelocity({0, 500});
    // Each second leaves 0.135 of the speed; under a unit a second it stops.
    const struct {
        int frame;
        float y, velocity;
    } expected[] = {{1, 407.5718f, 484.5978f},
                    {10, 466.0398f, 365.6661f},
                    {64, 612.6208f, 67.5f},
                    {198, 645.3032f, 1.01962f},
                    {199, 645.3032f, 0}};
    int at = 0;
    for (const auto& e : expected) {
        frames(e.frame - at);
        at = e.frame;
        SCOPED_TRACE("frame " + std::to_string(e.frame));
        EXPECT_NEAR(y(), e.y, 0.01f);
        EXPECT_NEAR(scroll.velocity().y, e.velocity, 0.001f);
    }
    frames(20);
    EXPECT_NEAR(y(), 645.3032f, 0.01f);

    // Without inertia a released list stops at once.
    scroll.setInertia(false);
    scroll.setVelocity({0, 500});
    frames(1);
    EXPECT_NEAR(y(), 645.3032f, 0.01f);
    EXPECT_EQ(scroll.velocity().y, 0);
}

TEST_F(Scrolling, DraggedPastTheEndTheContentResistsAndClampedItStops) {
    const glm::vec2 at = screenAt(view);
    down(at);
    move(at + glm::vec2{0, uitest::kDragThreshold});  // the drag begins here
    move(at + glm::vec2{0, uitest::kDragThreshold + 200});
    // 200 past the top of a 400 view shows (1 - 1 / (200 * 0.55 / 400 + 1)) * 400 of it.
    EXPECT_NEAR(y(), -86.2745f, 0.001f);
    up(at + glm::vec2{0, uitest::kDragThreshold + 200});
    frames(100);
    EXPECT_NEAR(y(), 0, 0.01f) << "and springs back once let go";

    scroll.setMovementType(ScrollRect::MovementType::Clamped);
    down(at);
    move(at + glm::vec2{0, uitest::kDragThreshold});
    move(at + glm::vec2{0, uitest::kDragThreshold + 200});
    EXPECT_NEAR(y(), 0, 0.002f);
    move(at + glm::vec2{0, uitest::kDragThreshold - 2000});
    EXPECT_FLOAT_EQ(y(), 800) << "no further than the bottom edge";
    up(at);
    scroll.setVelocity({0, 3000});
    frames(10);
    EXPECT_FLOAT_EQ(y(), 800);
}

TEST_F(Scrolling, NormalizedPositionRoundTrips) {
    // 1 shows the top, 0 the bottom; the content's 800 hidden units lie between.
    for (float n : {0.0f, 0.25f, 0.5f, 1.0f, 0.7f}) {
        scroll.setVerticalNormalizedPosition(n);
        EXPECT_NEAR(y(), (1 - n) * 800, 0.001f) << n;
        EXPECT_NEAR(scroll.verticalNormalizedPosition(), n, 1e-5f) << n;
    }
    scroll.setVelocity({0, 300});
    scroll.setVerticalNormalizedPosition(0.1f);
    EXPECT_EQ(scroll.velocity().y, 0) << "setting a position stops the list";
    frames(1);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 0.1f, 1e-5f);
    const std::size_t count = reported.size();
    frames(3);
    EXPECT_EQ(reported.size(), count) << "a list at rest reports nothing";

    // Content shorter than its view sits at the start and reads 0 (1 once pushed past it).
    content.transform().setSizeDelta({0, 300});
    setY(0);
    frames(1);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 0);
}

TEST_F(Scrolling, AHorizontalStripSnapsCellsByNormalizedPosition) {
    // The film strip's arithmetic: a viewport two centre positions wide puts cell i in the middle
    // at normalized position i / (n - 1).
    constexpr float kCentre = 1080, kSpacing = 200;
    constexpr int kCells = 6;
    Object& stripView = box(canvas, "Strip", {0, 0}, {2 * kCentre, 300});
    auto& strip = stripView.add<ScrollRect>();
    strip.setVertical(false);
    Object& strip_content = stripView.createChild("Content");
    strip_content.transform().setAnchors({0, 0}, {0, 1});
    strip_content.transform().setPivot({0, 0.5f});
    strip_content.transform().setSizeDelta({2 * kCentre + kSpacing * (kCells - 1), 0});
    strip.setContent(&strip_content);
    world.step(uitest::kFrame);
    for (int i = 0; i < kCells; ++i) {
        strip.setHorizontalNormalizedPosition(static_cast<float>(i) / (kCells - 1));
        // Cell i sits at centre + i * spacing in the content; its place in the view's middle:
        const float cellInView = strip_content.transform().anchoredPosition().x + kCentre + i * kSpacing;
        EXPECT_NEAR(cellInView, kCentre, 0.01f) << i;
    }
}

TEST(ScrollPhysics, SpringNeverOvershootsAndRubberBandNeverReachesTheView) {
    float v = 0, x = -50;
    for (int i = 0; i < 200; ++i) {
        x = scroll::springToward(x, 0, v, 0.1f, 1.0f / 30);
        ASSERT_LE(x, 0) << "step " << i;
    }
    // A big step lands on the target rather than past it.
    v = 5000;
    EXPECT_EQ(scroll::springToward(-1, 0, v, 0.1f, 0.5f), 0);
    EXPECT_EQ(v, 0);
    for (float pull : {10.0f, 400.0f, 1e6f}) {
        EXPECT_LT(scroll::rubberBand(pull, 400), 400);
        EXPECT_LT(scroll::rubberBand(pull, 400), pull);
        EXPECT_EQ(scroll::rubberBand(-pull, 400), -scroll::rubberBand(pull, 400));
    }
}

}  // namespace
