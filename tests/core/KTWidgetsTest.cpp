// The small widgets: the radio groups of the play popups, the menu button's late click, the
// text box that widens, the timed object and the activity indicator.
#include <gtest/gtest.h>

#include "core/KTButtonWidgets.h"
#include "core/KTSmallWidgets.h"
#include "core/KTToggleWidgets.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "engine/ui/events/PointerEvent.h"

namespace {

class Widgets : public ::testing::Test {
  protected:
    engine::Object& Make(const std::string& name, engine::Object* parent = nullptr) {
        return parent ? parent->createChild(name) : scene.createObject(name);
    }
    // Builds a toggle with its value, group and two state objects in place before it joins the
    // group, so the group never holds a half-wired one.
    CustomToggle& Choice(CustomToggleGroup& group, const std::string& value) {
        engine::Object& o = Make("Toggle - " + value, &group.object());
        auto& toggle = o.add<CustomToggle>();
        toggle.value = value;
        toggle.toggleGroup = engine::Handle<CustomToggleGroup>(&group);
        toggle.activeState = Make("On", &o).handle();
        toggle.deactiveState = Make("Off", &o).handle();
        group.AddToggle(toggle);
        return toggle;
    }
    engine::World world;
    // Initialised from world, so world must stay declared above it.
    engine::Scene& scene = world.createScene("Menu");
    engine::PointerEvent tap;
};

// Counts how often an event reached its subscriber. Stepping the world does not call Update by
// itself: the menu button test steps it and still finds 0.
struct Views : engine::Component {
    int updates = 0;
    void Update() { ++updates; }
};

TEST_F(Widgets, ARadioGroupShowsOneChoiceAndTellsItsScreenAfterEveryTap) {
    auto& group = Make("Group").add<CustomToggleGroup>();
    auto& views = group.object().add<Views>();
    group.updateView.subscribe(&views, &Views::Update);
    CustomToggle& a = Choice(group, "42");
    CustomToggle& b = Choice(group, "72");
    CustomToggle& c = Choice(group, "143");

    b.onPointerClick(tap);
    EXPECT_EQ(group.currentValue, "72");
    EXPECT_TRUE(b.toggleOn);
    EXPECT_FALSE(a.toggleOn);
    b.onPointerClick(tap);  // the chosen one again stays chosen
    EXPECT_TRUE(b.toggleOn);
    // Two taps, two calls: the screen is told even when the tap did not change the choice.
    EXPECT_EQ(views.updates, 2);

    c.isDisabled = true;
    c.onPointerClick(tap);
    // A disabled toggle ignores the tap completely: the value stays "72" and the count stays 2.
    EXPECT_EQ(group.currentValue, "72");
    EXPECT_EQ(views.updates, 2);

    // The value is set directly here, and the toggles follow only once UpdateGroup runs.
    group.currentValue = "288";  // no such choice: every toggle off, the screen not told
    group.UpdateGroup();
    EXPECT_FALSE(a.toggleOn || b.toggleOn || c.toggleOn);
    EXPECT_EQ(views.updates, 2);
}

// A lone toggle works as an on/off switch. Its own value "R" is never copied into the group, which
// keeps "kept" through both taps.
TEST_F(Widgets, TheOnlyToggleOfAGroupFlipsAndKeepsTheGroupsValue) {
    auto& group = Make("Group").add<CustomToggleGroup>();
    CustomToggle& only = Choice(group, "R");
    group.currentValue = "kept";
    only.onPointerClick(tap);
    EXPECT_TRUE(only.toggleOn);
    only.onPointerClick(tap);
    EXPECT_FALSE(only.toggleOn);
    EXPECT_EQ(group.currentValue, "kept");
    EXPECT_TRUE(only.deactiveState->activeSelf());
}

TEST_F(Widgets, TheMenuButtonClicksALittleAfterTheRelease) {
    auto& button = Make("Button - Settings").add<MenuButton>();
    auto& views = button.object().add<Views>();
    button.onClick.subscribe(&views, &Views::Update);
    button.OnPress(true);
    world.step(0.2f);
    // Holding the button starts no wait, however long it lasts; the delay begins with the release.
    EXPECT_EQ(views.updates, 0);
    button.OnPress(false);
    world.step(0.1f);
    EXPECT_EQ(views.updates, 0);
    // The click is still pending 0.1 seconds after the release and has run by 0.13, so the delay
    // lies between the two.
    world.step(0.03f);
    EXPECT_EQ(views.updates, 1);

    // A double tap runs it once: the second release comes while the first click waits.
    button.OnPress(false);
    world.step(0.05f);
    button.OnPress(true);
    button.OnPress(false);
    world.step(0.2f);
    // The count goes from 1 to 2 and not to 3, although there were two releases.
    EXPECT_EQ(views.updates, 2);
}

TEST_F(Widgets, ATextBoxWidensToItsText) {
    engine::Object& o = Make("Name");
    o.transform().setSize({10, 50});
    o.add<engine::Text>().setText("Player042");
    auto& adjust = o.add<AdjustWidthWithText>();
    adjust.charWidth = 20;
    adjust.AdjustWidth();
    // "Player042" has 9 characters, which at 20 each make 180; the remaining 26 do not come from
    // the characters. The height of 50 is left alone.
    EXPECT_EQ(o.transform().size(), glm::vec2(206, 50));
}

TEST_F(Widgets, ATimedObjectShowsAfterItsDelayAndGoesOnlyWhenAskedTo) {
    engine::Object& kept = Make("Kept");
    // No destroyTime is set on this one, so it must outlast the whole test.
    auto& a = kept.add<SM_destroyThisTimed>();
    a.delayTime = 1;
    engine::Object& gone = Make("Gone");
    auto& b = gone.add<SM_destroyThisTimed>();
    b.delayTime = 1;
    b.destroyTime = 2;
    // A handle is used because it turns false once its object is destroyed, whereas the reference
    // would then dangle.
    engine::Handle<engine::Object> goneHandle = gone.handle();
    world.step(0.1f);
    EXPECT_FALSE(kept.activeSelf());
    // Twelve steps bring the clock to about 1.3 seconds, past the delay of 1 but short of the
    // destroy time of 2.
    for (int i = 0; i < 12; ++i) world.step(0.1f);
    EXPECT_TRUE(kept.activeSelf());
    EXPECT_TRUE(goneHandle);
    // At about 3.8 seconds the delay and the destroy time have both run out, even if added
    // together.
    for (int i = 0; i < 25; ++i) world.step(0.1f);
    EXPECT_TRUE(kept.activeSelf());
    EXPECT_FALSE(goneHandle);
}

TEST_F(Widgets, TheActivityIndicatorTurnsAtAboutSixtyDegreesASecond) {
    engine::Object& spinner = Make("Spinner");
    spinner.add<ActivityIndicatorAnimation>();
    for (int i = 0; i < 60; ++i) world.step(1.0f / 60);
    // The spinner turns towards smaller z angles, so after one second z reads about 299 and the
    // difference from 360 is the angle turned.
    float turned = 360 - spinner.transform().localEulerAngles().z;
    EXPECT_NEAR(turned, 61.2f, 1.5f);
}

}  // namespace
