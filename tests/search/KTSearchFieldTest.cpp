/*
 * Checks that a search field widens its bar on focus, narrows it when it is left without text, and
 * has the shop block and unblock its buttons to match. The fixture joins the field, the bar and a
 * shop that counts its calls in one world, and time passes only when that world is stepped. So a
 * test sends a focus or edit event, runs some frames, then reads the bar's width and the counters.
 */
#include "search/KTSearchField.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

constexpr float kStep = 0.05f;

struct ShopScreen : engine::Component, SearchFieldShop {
    int blocked = 0;
    int unblocked = 0;
    void BlockButtonsOnSearch() override { ++blocked; }
    void UnBlockButtonsOnSearchClear() override { ++unblocked; }
};

class SearchField : public ::testing::Test {
  protected:
    void SetUp() override {
        bar.transform().setSize({KTSearchField::kNarrowWidth, KTSearchField::kBarHeight});
        field.searchFieldObject = &bar;
        field.shop = &shop;
        field.playClickSound = [this] { ++clicks; };
        world.step(kStep);
    }
    float Width() const { return bar.transform().size().x; }
    // The widths over the given time, one per frame.
    std::vector<float> Run(float seconds) {
        std::vector<float> widths;
        for (float t = 0; t < seconds; t += kStep) {
            world.step(kStep);
            widths.push_back(Width());
        }
        return widths;
    }

    // Must stay above the three references below: members are initialised in the order they are
    // declared, and each of these is made by the world.
    engine::World world;
    engine::Object& bar = world.createObject("Search Bar");
    KTSearchField& field = world.createObject("Input - Search").add<KTSearchField>();
    ShopScreen& shop = world.createObject("Shop").add<ShopScreen>();
    int clicks = 0;
};

TEST_F(SearchField, WidensWithTheFocusAndBlocksTheShop) {
    field.OnFocusGained();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shop.blocked, 1);
    std::vector<float> widths = Run(1.0f);
    EXPECT_GT(*std::max_element(widths.begin(), widths.end()),
              KTSearchField::kWideWidth);  // eases out past it
    EXPECT_FLOAT_EQ(widths.back(), KTSearchField::kWideWidth);
    EXPECT_FLOAT_EQ(bar.transform().size().y, KTSearchField::kBarHeight);
}

TEST_F(SearchField, TextKeepsItWideAndTheButtonsComeBackAMomentLater) {
    field.OnFocusGained();
    Run(1.0f);
    field.OnFocusLost("cats");
    // With text in the field the unblocking is put off: none yet when the call returns, one within
    // two frames. With empty text, as in the next test, it happens inside the call.
    EXPECT_EQ(shop.unblocked, 0);
    Run(2 * kStep);
    EXPECT_EQ(shop.unblocked, 1);
    Run(1.0f);
    EXPECT_FLOAT_EQ(Width(), KTSearchField::kWideWidth);
    field.OnEndEdit("cats");
    Run(1.0f);
    EXPECT_FLOAT_EQ(Width(), KTSearchField::kWideWidth);
    field.OnEndEdit("");
    Run(1.0f);
    EXPECT_FLOAT_EQ(Width(), KTSearchField::kNarrowWidth);
}

TEST_F(SearchField, NoTextNarrowsItAndUnblocksAtOnce) {
    field.OnFocusGained();
    Run(0.3f);  // still widening
    field.OnFocusLost("");
    EXPECT_EQ(shop.unblocked, 1);
    Run(1.0f);
    EXPECT_FLOAT_EQ(Width(), KTSearchField::kNarrowWidth);
}

TEST_F(SearchField, AGoneShopOrBarIsLeftAlone) {
    shop.destroy();
    world.step(kStep);
    field.OnFocusGained();
    field.OnFocusLost("");
    Run(1.0f);
    EXPECT_FLOAT_EQ(Width(), KTSearchField::kNarrowWidth);
    bar.destroy();
    world.step(kStep);
    field.OnFocusGained();
    // Stepped by hand because Run reads the bar's width after each frame, and the bar is gone.
    for (int i = 0; i < 20; ++i) world.step(kStep);
    // Both focus gains click, the second with shop and bar destroyed.
    EXPECT_EQ(clicks, 2);
}

}  // namespace
