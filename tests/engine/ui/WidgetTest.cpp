#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

using namespace engine;

namespace {

// The difficulty popup's piece counts: five toggles in a group, each with a check mark.
class PieceCounts : public uitest::UiFixture {
  protected:
    PieceCounts() {
        for (int i = 0; i < 5; ++i) {
            Object& o = box(canvas, "Toggle - " + std::to_string(i), {-400.0f + 200 * i, 0}, {150, 150});
            Toggle& t = o.add<Toggle>();
            t.setGraphic(&box(o, "Check", {0, 0}, {60, 60}).get<Image>()[0]);
            t.onValueChanged.subscribe(o.lifetime(), [this, i](bool on) { changes.push_back({i, on}); });
            toggles.push_back(&t);
        }
        toggles[0]->setIsOnWithoutNotify(true);
        for (Toggle* t : toggles) t->setGroup(&group);
        changes.clear();
    }
    std::vector<bool> states() const {
        std::vector<bool> s;
        for (Toggle* t : toggles) s.push_back(t->isOn());
        return s;
    }
    void tapToggle(int i) { tap(screenAt(toggles[i]->object())); }

    ToggleGroup& group = canvas.add<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> changes;
};

TEST_F(PieceCounts, OneOnAtATime) {
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, false, false}));
    tapToggle(3);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {3, true}}));
    EXPECT_FALSE(toggles[0]->graphic()->object().activeSelf());
    EXPECT_TRUE(toggles[3]->graphic()->object().activeSelf());

    changes.clear();
    tapToggle(3);
    EXPECT_TRUE(toggles[3]->isOn()) << "the one that is on cannot be tapped off";
    EXPECT_TRUE(changes.empty());
    toggles[3]->setIsOn(false);
    EXPECT_TRUE(toggles[3]->isOn());

    group.setAllowSwitchOff(true);
    tapToggle(3);
    EXPECT_EQ(states(), (std::vector<bool>(5, false)));
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{3, false}}));
}

TEST_F(PieceCounts, SettingWithoutNotifyRaisesNothingAndTheGroupStaysValid) {
    toggles[2]->setIsOnWithoutNotify(true);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_TRUE(changes.empty());

    // Hiding the toggle that is on takes it out of the group, and turns nothing else on behind
    // the player's back.
    toggles[2]->object().setActive(false);
    EXPECT_TRUE(group.activeToggles().empty());
    EXPECT_TRUE(changes.empty());
    toggles[2]->object().setActive(true);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true, false, false})) << "it comes back on, alone";

    group.setAllowSwitchOff(true);
    group.setAllTogglesOff();
    EXPECT_FALSE(group.anyTogglesOn());

    // A toggle outside any group flips freely.
    toggles[4]->setGroup(nullptr);
    tapToggle(4);
    tapToggle(4);
    EXPECT_FALSE(toggles[4]->isOn());
    EXPECT_EQ(changes.back(), (std::pair<int, bool>{4, false}));
}

// A 0 to 10 slider of whole numbers across a 200-wide track.
class Volume : public uitest::UiFixture {
  protected:
    Volume() {
        slider.setFillRect(&fill);
        slider.setHandleRect(&handle);
        slider.setRange(0, 10);
        slider.setWholeNumbers(true);
        slider.onValueChanged.subscribe(root.lifetime(), [this](float v) { values.push_back(v); });
        world.step(uitest::kFrame);
    }
    // The device pixel at a fraction of the track.
    glm::vec2 trackAt(float fraction) const {
        ScreenRect r = ScreenRectOf(track.transform());
        return {r.x + r.w * fraction, r.y + r.h / 2};
    }

    Object& root = box(canvas, "Slider", {0, 0}, {240, 80});
    Slider& slider = root.add<Slider>();
    Object& track = box(root, "Track", {0, 0}, {200, 40});
    Object& fill = box(track, "Fill", {0, 0}, {0, 0});
    Object& handle = box(track, "Handle", {0, 0}, {40, 60});
    std::vector<float> values;
};

TEST_F(Volume, PressAndDragSetTheValue) {
    down(trackAt(0.5f));
    EXPECT_EQ(slider.value(), 5);
    move(trackAt(0.52f));  // 5.2 rounds back to 5: no change, no event
    move(trackAt(0.84f));
    EXPECT_EQ(slider.value(), 8);
    EXPECT_EQ(fill.transform().anchorMax().x, 0.8f);
    EXPECT_EQ(handle.transform().anchorMin().x, 0.8f);
    move(trackAt(1.5f));
    up(trackAt(1.5f));
    EXPECT_EQ(slider.value(), 10) << "past the end is the end";
    EXPECT_EQ(values, (std::vector<float>{5, 8, 10}));

    // The handle, taken 10 pixels right of its centre, keeps that grip rather than jumping.
    const glm::vec2 grip = screenAt(handle, {10, 0});
    down(grip);
    EXPECT_EQ(slider.value(), 10);
    move(grip - glm::vec2{60, 0});
    EXPECT_EQ(slider.value(), 7);
    up(grip - glm::vec2{60, 0});
}

TEST_F(Volume, AReadOnlyBarOnlyShowsItsValue) {
    slider.setInteractable(false);
    slider.setWholeNumbers(false);
    slider.setValue(2.5f);
    EXPECT_EQ(fill.transform().anchorMax().x, 0.25f);
    drag(trackAt(0.25f), trackAt(0.9f));
    EXPECT_EQ(slider.value(), 2.5f);

    // A Filled picture as the fill shows the value by its fill amount, and runs the other way
    // when the bar does.
    Image& bar = *fill.get<Image>();
    bar.setType(ImageType::Filled);
    slider.setDirection(Slider::Direction::RightToLeft);
    slider.setValueWithoutNotify(4);
    EXPECT_EQ(bar.fillAmount(), 0.4f);
    EXPECT_TRUE(bar.fillReversed());
    EXPECT_EQ(values, (std::vector<float>{2.5f})) << "set without notify";
    slider.setRange(0, 2);
    EXPECT_EQ(slider.value(), 2) << "a narrower range clamps the value";
    EXPECT_EQ(bar.fillAmount(), 1.0f);
}

}  // namespace
