/*
 * Runs tweens on a World stepped by hand and compares the values they write, frame by frame, with
 * ones worked out from the curve. A tween moves only inside world.step, so time passes exactly as
 * a test says and most values can be compared without a tolerance. The fixture's object o is the
 * usual target, and its listener, on an object of its own, counts callbacks independently of what
 * happens to o. Later tests cover who ends a tween: its own completion, a stop, or the destruction
 * of its object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Tween.h"
#include "engine/core/World.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

constexpr float kStep = 0.25f;  // a quarter second adds up exactly

// A fade acts on an object through this interface, so the object needs such a component before
// fade is called.
struct Image : Component, Fadable {
    float a = 1;
    float alpha() const override { return a; }
    void setAlpha(float v) override { a = v; }
};

struct Speaker : Component, VolumeControl {
    float v = 1;
    float volume() const override { return v; }
    void setVolume(float x) override { v = x; }
};

struct Listener : Component {
    int completed = 0;
    int updates = 0;
    std::vector<float> values;
    void Completed() { ++completed; }
    void Updated() { ++updates; }
    void Value(float v) { values.push_back(v); }
};

struct Tweens : ::testing::Test {
    World world;
    Object& o = world.createObject("o");
    Listener& listener = world.createObject("listener").add<Listener>();

    // x of the local position after each of n steps
    std::vector<float> xs(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            world.step(kStep);
            out.push_back(o.transform().localPosition().x);
        }
        return out;
    }
};

TEST_F(Tweens, ExactValuesAlongTheCurveThenTheCallback) {
    tween(o).moveLocal({100, 0, 0}, 1).ease(Ease::Linear).then(&listener, &Listener::Completed);
    EXPECT_THAT(xs(2), ElementsAre(25, 50));
    EXPECT_EQ(listener.completed, 0);
    // The tween ends on the fourth step. The fifth shows that the end value stays and the callback
    // is not repeated.
    EXPECT_THAT(xs(3), ElementsAre(75, 100, 100));
    EXPECT_EQ(listener.completed, 1);
    EXPECT_FALSE(isTweening(o));
}

TEST_F(Tweens, EasedAndDefaultCurves) {
    tween(o).moveLocal({100, 0, 0}, 0.5f).ease(Ease::OutQuad);
    EXPECT_THAT(xs(1), ElementsAre(75));  // OutQuad(0.5) = 0.75
    // Half of the 0.5 s is still to run, and this tween would go on writing the position beside
    // the next one.
    stopTweens(o);
    o.transform().setLocalPosition({0, 0, 0});
    tween(o).moveLocal({100, 0, 0});  // no curve, no time: kDefaultEase over a second
    auto x = xs(4);
    // x[1] is the sample at 0.5 s, halfway through the default second.
    EXPECT_FLOAT_EQ(x[1], 100 * Evaluate(kDefaultEase, 0.5f));
    EXPECT_EQ(x[3], 100);
}

TEST_F(Tweens, DelayThenStartFromWhereTheObjectIsThen) {
    tween(o).moveLocal({100, 0, 0}, 1).ease(Ease::Linear).delay(0.5f);
    world.step(kStep);
    o.transform().setLocalPosition({20, 0, 0});  // moved during the delay: the tween starts here
    // The second step only uses up the delay, so it shows the start, 20. The remaining 80 units
    // then go by in quarters of 20.
    EXPECT_THAT(xs(4), ElementsAre(20, 40, 60, 80));
}

TEST_F(Tweens, LoopsRestartPingPongAndForever) {
    tween(o).moveLocal({100, 0, 0}, 1).ease(Ease::Linear).loops(2, LoopType::PingPong);
    // The way back counts as a loop: two loops are one trip out and one home, and the ninth step
    // shows it resting at 0.
    EXPECT_THAT(xs(9), ElementsAre(25, 50, 75, 100, 75, 50, 25, 0, 0));

    tween(o).moveLocal({100, 0, 0}, 1).ease(Ease::Linear).loops(2);
    // At the inner boundary the new pass wins, so the fourth step shows 0, not 100. Only the last
    // pass shows its end value.
    EXPECT_THAT(xs(8), ElementsAre(25, 50, 75, 0, 25, 50, 75, 100));

    // The last tween ended at 100, and starting from there would leave no distance to cover.
    o.transform().setLocalPosition({0, 0, 0});
    tween(o)
        .moveLocal({100, 0, 0}, 1)
        .ease(Ease::Linear)
        .loops(kLoopForever)
        .then(&listener, &Listener::Completed);
    // Ten passes of one second. The count of 1 below shows that finishing a pass does not run the
    // callback.
    xs(40);
    EXPECT_TRUE(isTweening(o));
    stopTweens(o, true);  // jump to the end: the end value and the callback
    EXPECT_EQ(o.transform().localPosition().x, 100);
    EXPECT_EQ(listener.completed, 1);
    EXPECT_FALSE(isTweening(o));
}

TEST_F(Tweens, TimeScaleUnlessIgnored) {
    world.setTimeScale(0.5f);
    Object& other = world.createObject("other");
    tween(o).moveLocal({100, 0, 0}, 1).ease(Ease::Linear);
    tween(other).moveLocal({100, 0, 0}, 1).ease(Ease::Linear).ignoreTimeScale();
    xs(2);
    // Two steps are 0.5 s of real time but 0.25 s of scaled time.
    EXPECT_EQ(o.transform().localPosition().x, 25);
    EXPECT_EQ(other.transform().localPosition().x, 50);
}

TEST_F(Tweens, StopWithoutJumpLeavesThingsWhereTheyAre) {
    auto ref = tween(o).moveLocal({100, 0, 0}, 1).ease(Ease::Linear).then(&listener, &Listener::Completed);
    xs(1);
    ref.stop();
    EXPECT_THAT(xs(2), ElementsAre(25, 25));
    EXPECT_FALSE(ref.isPlaying());
    EXPECT_EQ(listener.completed, 0);
    ref.ease(Ease::InQuad).delay(1);  // harmless once over
}

TEST_F(Tweens, MadeDuringAFrameStartsCountingNextFrame) {
    struct Mover : Component {
        void update() override {
            // Made in the update pass of the first step, the tween must not count that step's
            // time, or the first sample would be 25. The flag keeps later frames from making
            // another.
            if (!made) tween(object()).moveLocal({100, 0, 0}, 1).ease(Ease::Linear);
            made = true;
        }
        bool made = false;
    };
    o.add<Mover>();
    EXPECT_THAT(xs(3), ElementsAre(0, 25, 50));
}

TEST_F(Tweens, EveryKind) {
    Image& image = o.add<Image>();
    Speaker& speaker = o.add<Speaker>();
    o.transform().setLocalRotationZ(270);
    tween(o).scale(3, 1).ease(Ease::Linear);
    tween(o).fade(0, 1).ease(Ease::Linear);
    tween(o).volume(0.5f, 1).ease(Ease::Linear);
    tween(o).rotateZ(0, 1).ease(Ease::Linear);  // the short way: up through 315
    tween(o)
        .value(10, 20, 1)
        .ease(Ease::Linear)
        .onValue(&listener, &Listener::Value)
        .onUpdate(&listener, &Listener::Updated);
    world.step(0.5f);
    // Halfway for every tween above: 1 to 3 gives 2, on all three axes.
    EXPECT_EQ(o.transform().localScale(), glm::vec3(2));
    EXPECT_EQ(image.a, 0.5f);
    EXPECT_EQ(speaker.v, 0.75f);
    EXPECT_NEAR(o.transform().localEulerAngles().z, 315, 1e-3);
    world.step(0.5f);
    EXPECT_NEAR(o.transform().localEulerAngles().z, 0, 1e-3);
    EXPECT_THAT(listener.values, ElementsAre(15, 20));
    EXPECT_EQ(listener.updates, 2);

    Object& spinner = world.createObject("spinner");
    // The turn is relative, so a full -360 is kept; the short way to the same angle would be no
    // turn at all. A quarter of it is -90, which reads as 270.
    tween(spinner).rotateZBy(-360, 1).ease(Ease::Linear).loops(kLoopForever);
    world.step(0.25f);
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 270, 1e-3) << "clockwise";

    Object& panel = world.createObject("panel");
    panel.transform().setSizeDelta({100, 100});
    tween(panel).moveAnchored({0, -1536}, 0.5f).ease(Ease::Linear);
    world.step(0.25f);
    EXPECT_EQ(panel.transform().anchoredPosition(), glm::vec2(0, -768));

    Object& column = world.createObject("column");
    column.transform().setLocalPosition({0, 40, 0});
    tween(column).moveLocalX(20, 0.5f).ease(Ease::Linear);
    tween(column).moveLocalY(0, 0.5f).ease(Ease::Linear);  // both axes at once, neither in the other's way
    world.step(0.25f);
    // Each tween may write only its own axis: x is halfway from 0 to 20, y halfway from 40 to 0.
    EXPECT_EQ(column.transform().localPosition(), glm::vec3(10, 20, 0));

    Object& parent = world.createObject("parent");
    parent.transform().setLocalPosition({1000, 0, 0});
    Object& child = parent.createChild("child");
    tween(child).move({1100, 0, 0}, 0.5f).ease(Ease::Linear);
    world.step(0.25f);
    // move works in world space: the child starts at 1000 through its parent, so halfway to 1100
    // is 1050, or 50 locally.
    EXPECT_EQ(child.transform().worldPosition().x, 1050);
    EXPECT_EQ(child.transform().localPosition().x, 50);
}

TEST_F(Tweens, TweenEndsWithItsObjectCallbacksWithTheirComponent) {
    Listener& doomed = world.createObject("doomed").add<Listener>();
    tween(o).moveLocal({100, 0, 0}, 0.5f).ease(Ease::Linear).then(&doomed, &Listener::Completed);
    Object& gone = world.createObject("gone");
    tween(gone).moveLocal({100, 0, 0}, 0.5f).then(&listener, &Listener::Completed);
    // From here on doomed refers to a destroyed component and must not be read, so the test looks
    // only at o and listener.
    doomed.object().destroyImmediate();
    gone.destroyImmediate();
    // 0.75 s, past the end of both 0.5 s tweens, so a callback still attached would have run by
    // now.
    xs(3);
    EXPECT_EQ(o.transform().localPosition().x, 100) << "the tween went on without its callback's owner";
    EXPECT_EQ(listener.completed, 0) << "the tween of a destroyed object ended silently";
}

TEST_F(Tweens, FadeWithoutAFadableIsAnOrdinaryError) {
    TweenRef ref = tween(o).fade(0, 1);
    // o has no Fadable, so the tween is over before any step; the callback added next is accepted
    // but never called.
    EXPECT_FALSE(ref.isPlaying());
    ref.then(&listener, &Listener::Completed);
    xs(5);
    EXPECT_EQ(listener.completed, 0);
}

}  // namespace
