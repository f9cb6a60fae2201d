/*
 * Checks the pan and zoom rules with plain numbers: one set of limits, built for a 2048 x 1536
 * screen, is shared read-only by the tests. Moves and zooms take a scale and a position and return
 * the new values, so the tests hold that state in local variables and feed each result into the
 * next call. Thousands of such steps bring the view close to the end of its stretch, and the
 * springs are then asked where it returns to and how long that takes.
 */
#include "board/BoardViewRules.h"

#include <gtest/gtest.h>

using board::ViewRules;

namespace {

const ViewRules kTablet = ViewRules::ForScreen(2048, 1536, true);

// Home is (-124, 0), and at scale 1 the limits lie 225 to either side of it and 192 up and down.
// So x = 500 comes back as -124 + 225 = 101, and x = -1000 as -124 - 225 = -349.
TEST(BoardViewRules, AtScaleOneTheBoardPansWithinItsLimits) {
    EXPECT_FLOAT_EQ(kTablet.W, 2250);
    EXPECT_FLOAT_EQ(kTablet.H, 1920);
    struct Case {
        glm::vec2 position, clamped;
    };
    const Case cases[] = {
        {{-124, 0}, {-124, 0}},
        {{500, 500}, {101, 192}},
        {{-1000, -1000}, {-349, -192}},
        {{0, 100}, {0, 100}},
    };
    for (const Case& c : cases) {
        const glm::vec2 got = kTablet.Clamp(1, c.position);
        EXPECT_NEAR(got.x, c.clamped.x, 1e-3);
        EXPECT_NEAR(got.y, c.clamped.y, 1e-3);
    }
    EXPECT_EQ(kTablet.Clamp(0.6f, {300, 300}), kTablet.HomePosition()) << "below MIN the view stays home";
}

TEST(BoardViewRules, PastALimitThePanSlowsAndStopsAQuarterOfWFurther) {
    // At 0.8 there is no room at all: every move is against the band.
    glm::vec2 p = kTablet.HomePosition();
    float last = 0;
    for (int i = 0; i < 5000; ++i) {
        const glm::vec2 next = kTablet.RubberBandMove(0.8f, p, {10, 0});
        const float step = next.x - p.x;
        // The first step has no predecessor: `last` is still 0 and would fail the comparison.
        if (i > 0) {
            EXPECT_LE(step, last + 1e-4f);
        }
        last = step;
        p = next;
    }
    // Adding 124 gives the distance from home. It must stay below 2250 / 4 = 562.5, yet 5000 moves
    // must carry it beyond 532.5.
    EXPECT_LT(p.x + 124, kTablet.W / 4);
    EXPECT_GT(p.x + 124, kTablet.W / 4 - 30);
    // Up and down it stops a third of H past.
    glm::vec2 q = kTablet.HomePosition();
    for (int i = 0; i < 5000; ++i) q = kTablet.RubberBandMove(0.8f, q, {0, -10});
    EXPECT_GT(q.y, -kTablet.H / 3);
    EXPECT_LT(q.y, -kTablet.H / 3 + 30);
    // Inside the limits the board follows the finger exactly.
    EXPECT_EQ(kTablet.RubberBandMove(1, {-124, 0}, {10, -20}), glm::vec2(-114, -20));
    // And springs home when let go.
    const auto spring = kTablet.SpringToEdge(0.8f, p);
    EXPECT_EQ(spring.target, kTablet.HomePosition());
    EXPECT_GT(spring.seconds, 0.9f);
    EXPECT_LE(spring.seconds, 1.0f);
    EXPECT_EQ(kTablet.SpringToEdge(1, {-124, 0}).seconds, 0);
}

TEST(BoardViewRules, APinchOutSlowsPastMaxAndSpringsBack) {
    float s = 1;
    glm::vec2 p = kTablet.HomePosition();
    // One fast pinch step is at most 0.1633; slow fingers get closest to the end.
    EXPECT_NEAR(kTablet.Zoom(1, p, 1.0f, {0, 0}, {0, 0}).scaleFactor, 0.25f * 0.49f * 1.333f, 1e-5);
    for (int i = 0; i < 5000; ++i) {
        const auto step = kTablet.Zoom(s, p, 0.01f, {0, 0}, {0, 0});
        s = step.scale;
        p = step.position;
    }
    EXPECT_GT(s, 1.9f);
    // The stretch ends at 1.49 x 1.333 = 1.986, which s approaches but must not reach.
    EXPECT_LT(s, 1.49f * 1.333f);
    const auto spring = kTablet.SpringToZoomEdge(s);
    EXPECT_FLOAT_EQ(spring.targetScale, 1.333f);
    // The time is proportional to the overshoot: none at 1.333, 0.35 seconds at 1.986, and 0.175
    // at 1.66, halfway between.
    EXPECT_NEAR(spring.seconds, 0.35f * (s - 1.333f) / (1.49f * 1.333f - 1.333f), 1e-5);
    EXPECT_LE(spring.seconds, 0.35f);
    const auto halfway = kTablet.SpringToZoomEdge(1.333f + (1.49f * 1.333f - 1.333f) / 2);
    EXPECT_NEAR(halfway.seconds, 0.175f, 1e-4);
    EXPECT_EQ(kTablet.SpringToZoomEdge(1.1f).seconds, 0);
}

TEST(BoardViewRules, APinchInBelowMinCentresTheBoardAndGrowsBackInPlace) {
    float s = 1;
    glm::vec2 p{-200, 50};
    for (int i = 0; i < 5000; ++i) {
        const auto step = kTablet.Zoom(s, p, -0.01f, {300, 300}, {10, 10});
        // Here s is still the scale before the step, so the step that first crosses 0.8 is exempt.
        if (s < 0.8f) {
            EXPECT_TRUE(step.aboutPlayAreaCentre);
        }
        s = step.scale;
        p = step.position;
    }
    EXPECT_LT(s, 0.6f);
    EXPECT_GT(s, 0.8f / 1.49f);
    // The start, the pivot and the last argument are all away from home, so an exact match shows
    // that none of them steers the board once it is below 0.8.
    EXPECT_EQ(p, kTablet.HomePosition());
    const auto spring = kTablet.SpringToZoomEdge(s);
    EXPECT_FLOAT_EQ(spring.targetScale, 0.8f);
    EXPECT_NEAR(spring.seconds, 0.35f * (0.8f - s) / (0.8f - 0.8f / 1.49f), 1e-5);
    // A step that first crosses below MIN from above is not slowed.
    const auto crossing = kTablet.Zoom(0.85f, kTablet.HomePosition(), -0.1f, {0, 0}, {0, 0});
    EXPECT_NEAR(crossing.scale, 0.75f, 1e-5);
}

TEST(BoardViewRules, AZoomStepKeepsThePivotInPlaceWithinTheLimits) {
    // Zooming about the home position's own origin moves nothing; about a point it scales away.
    const auto step = kTablet.Zoom(1, {-124, 0}, 0.1f, {-124, 0}, {0, 0});
    EXPECT_FLOAT_EQ(step.scale, 1.1f);
    EXPECT_EQ(step.position, glm::vec2(-124, 0));
    const auto about = kTablet.Zoom(1, {-124, 0}, 0.1f, {0, 100}, {0, 0});
    EXPECT_NEAR(about.position.x, -136.4f, 1e-3);  // 0 + (-124 - 0) x 1.1
    // The pivot's own y counts: 100 + (0 - 100) x 1.1 = -10.
    EXPECT_NEAR(about.position.y, -10, 1e-3);
    EXPECT_FLOAT_EQ(ViewRules::PinchDelta(384, 1536), 0.333f);
    // A frame of 0.1 in a spring of 0.2 covers half the way, and the result is negative because
    // the scale has to shrink.
    EXPECT_FLOAT_EQ(ViewRules::SpringFrameDelta(1.6f, 1.333f, 0.1f, 0.2f), (1.333f - 1.6f) / 2);
}

TEST(BoardViewRules, FollowersAndThePlayArea) {
    const ViewRules sd = ViewRules::ForScreen(1920, 1080, false);
    EXPECT_EQ(kTablet.GameplayPosition({-124, 10}), glm::vec2(-124, 10));
    EXPECT_EQ(sd.GameplayPosition({-124, 10}), glm::vec2(-62, 5));
    EXPECT_FLOAT_EQ(ViewRules::BackgroundScale(1), 2.5f);
    EXPECT_EQ(kTablet.BackgroundPosition({-124, 10}), glm::vec2(0, 10));
    // Each pair straddles the right edge, which itself counts as outside: x = 1800 on the first
    // screen, 1796 on the second.
    EXPECT_TRUE(board::InPlayArea({1799, 100}, 2048, 1536, true));
    EXPECT_FALSE(board::InPlayArea({1800, 100}, 2048, 1536, true));
    EXPECT_TRUE(board::InPlayArea({1795, 100}, 1920, 1080, false));
    EXPECT_FALSE(board::InPlayArea({1796, 100}, 1920, 1080, false));
    EXPECT_FLOAT_EQ(board::FitSeconds(1.0f / 60), 1 - 2.0f / 60);
}

}  // namespace
