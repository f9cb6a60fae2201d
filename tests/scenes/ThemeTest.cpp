// The look's own rules, checked on the theme: text that reads against what it is drawn on, text
// never below its smallest size, targets a finger can take.
#include <gtest/gtest.h>

#include "scenes/Theme.h"

namespace {

using theme::Contrast;

TEST(Theme, EveryTextStandsAtFourAndAHalfToOneOnItsGround) {
    struct Pair {
        const char* what;
        engine::Color text, ground;
    } pairs[] = {
        {"text on the ground", theme::kText, theme::kGround},
        {"muted text on the ground", theme::kTextMuted, theme::kGround},
        {"text on a card", theme::kText, theme::kCard},
        {"muted text on a card", theme::kTextMuted, theme::kCard},
        {"text on a raised card", theme::kText, theme::kCardRaised},
        {"the main button's label", theme::kTextOnAccent, theme::kAccent},
        {"its pressed label", theme::kTextOnAccent, theme::kAccentPressed},
        {"another button's label", theme::kText, theme::kSecondary},
        {"its pressed label", theme::kText, theme::kSecondaryPressed},
    };
    for (const Pair& p : pairs) EXPECT_GE(Contrast(p.text, p.ground), 4.5f) << p.what;
    // The contrast itself: black on white is the most there is.
    EXPECT_NEAR(Contrast(engine::colors::kBlack, engine::colors::kWhite), 21.0f, 0.01f);
}

TEST(Theme, TextNeverGoesBelowItsSmallestSizeAndTargetsTakeAFinger) {
    for (theme::TextRole role : {theme::TextRole::Display, theme::TextRole::Title, theme::TextRole::Body,
                                 theme::TextRole::Caption, theme::TextRole::Button}) {
        engine::TextStyle style = theme::StyleFor(role);
        EXPECT_GE(style.size, 34);
        EXPECT_GE(style.minSize, 34);
        EXPECT_NE(style.overflow, engine::Overflow::Visible) << "long texts shrink or end in an ellipsis";
    }
    EXPECT_GE(theme::kButtonHeight, 110);
    EXPECT_GE(theme::kIconButtonSize, 110);
}

}  // namespace
