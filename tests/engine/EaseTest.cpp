/*
 * Checks engine::Evaluate at both ends for the curves up to Ease::Spring, and at telling points
 * for a few by name.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

using engine::Ease;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Spring has to stay the last enumerator, or curves after it go untested.
    for (int e = 0; e <= static_cast<int>(Ease::Spring); ++e) {
        auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(engine::Evaluate(ease, 0), 0, 1e-4) << e;
        EXPECT_NEAR(engine::Evaluate(ease, 1), 1, 1e-4) << e;
        EXPECT_NEAR(engine::Evaluate(ease, 2), 1, 1e-4) << "clamped " << e;
    }
}

TEST(Ease, ShapesOfTheNamedCurves) {
    // 1 - (1 - 0.5) squared = 0.75.
    EXPECT_NEAR(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-5);
    EXPECT_NEAR(engine::Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-5);
    EXPECT_GT(engine::Evaluate(Ease::OutExpo, 0.2f), 0.7f);    // most of the way early
    EXPECT_LT(engine::Evaluate(Ease::InOutBack, 0.1f), 0.0f);  // pulls back first
    EXPECT_GT(engine::Evaluate(Ease::InOutBack, 0.9f), 1.0f);  // overshoots at the end
}
