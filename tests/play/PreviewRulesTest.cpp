// The preview window's size limits and its place inside the play area.
#include "play/PreviewRules.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewRules, TheWindowKeepsThePicturesProportionsWithinItsWidths) {
    constexpr float kMaxWidth = 800;  // a full picture 1600 wide
    // Height is width times 0.85333, so 600 gives 512. A request of 100 is raised to 400 and one
    // of 5000 is cut to 800 before the height is worked out.
    struct Case {
        float requested, width, height;
    } cases[] = {{100, 400, 341.3333f}, {400, 400, 341.3333f}, {600, 600, 512}, {5000, 800, 682.6667f}};
    for (const Case& c : cases) {
        const glm::vec2 size = preview::LimitSize(c.requested, kMaxWidth);
        EXPECT_FLOAT_EQ(size.x, c.width) << c.requested;
        EXPECT_NEAR(size.y, c.height, 0.001) << c.requested;
    }
    // The width changes by twice the pinch: 500 + 2 * 10 = 520. The height passed in, 1, plays no
    // part, as 520 * 0.85333 = 443.73. Limits come last: 890 is cut to 800 and 320 raised to 400.
    const glm::vec2 pinched = preview::Pinched({500, 1}, 10, kMaxWidth);
    EXPECT_FLOAT_EQ(pinched.x, 520);
    EXPECT_NEAR(pinched.y, 443.7333f, 0.001);
    EXPECT_FLOAT_EQ(preview::Pinched({790, 0}, 50, kMaxWidth).x, 800);
    EXPECT_FLOAT_EQ(preview::Pinched({420, 0}, -50, kMaxWidth).x, 400);
}

TEST(PreviewRules, TheFrameStaysOneUnitInsideThePlayArea) {
    // Positions are centres, so the half size of 200 by 150 counts: x stays within 201 to 1599 and
    // y within 151 to 1349, each axis on its own.
    const glm::vec2 size{400, 300};
    struct Case {
        glm::vec2 at, kept;
    } cases[] = {
        {{-50, 700}, {201, 700}},   {{900, 20}, {900, 151}},  {{1790, 700}, {1599, 700}},
        {{900, 1490}, {900, 1349}}, {{900, 700}, {900, 700}}, {{-900, 4000}, {201, 1349}},
    };
    for (const Case& c : cases) {
        const glm::vec2 kept = preview::KeepInside(c.at, size);
        EXPECT_FLOAT_EQ(kept.x, c.kept.x) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(kept.y, c.kept.y) << c.at.x << "," << c.at.y;
    }
}

}  // namespace
