/*
 * Pins down the order of the life cycle calls a component receives from its world. Recorder
 * components write each call into a shared log; a test changes something, often from inside an
 * update, steps the world and compares the log taken since the last look. The cases cover
 * creation, hiding, disabling and destruction at various moments, then application notices such as
 * pause and quit, and finally the end of the world itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Recorder.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::kFrame;
using enginetest::Log;
using enginetest::Recorder;
using ::testing::ElementsAre;

namespace {

struct LifeCycle : ::testing::Test {
    Log log;  // before the world, whose end still writes to it
    World world;
    // awake and enable are logged before this returns, so tests that only care about later calls
    // empty the log first.
    Recorder& make(const std::string& name) { return world.createObject(name).add<Recorder>(log, name); }
    // Returns the log and leaves it empty, so an expectation covers just what happened since the
    // previous take().
    Log take() { return std::exchange(log, {}); }
};

TEST_F(LifeCycle, FixedOrderOverTwoFrames) {
    make("a");
    EXPECT_THAT(take(), ElementsAre("a:awake", "a:enable"));
    world.step(kFrame);
    EXPECT_THAT(take(), ElementsAre("a:start", "a:update", "a:late"));
    world.step(kFrame);
    EXPECT_THAT(take(), ElementsAre("a:update", "a:late"));
}

TEST_F(LifeCycle, MadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Recorder& a = make("a");
    world.step(kFrame);
    take();
    a.onUpdate = [&] { make("b"); };
    world.step(kFrame);
    // The new component wakes inside a's update, but gets neither update nor late call in the
    // frame that made it.
    EXPECT_THAT(take(), ElementsAre("a:update", "b:awake", "b:enable", "a:late"));
    world.step(kFrame);
    // Pending starts run before the frame's updates, so b:start comes even ahead of a:update.
    EXPECT_THAT(take(), ElementsAre("b:start", "a:update", "b:update", "a:late", "b:late"));
}

TEST_F(LifeCycle, HiddenDuringUpdateGetsNoFurtherCallsThatFrame) {
    Recorder& a = make("a");
    Recorder& b = make("b");
    world.step(kFrame);
    take();
    a.onUpdate = [&] { b.object().setActive(false); };
    world.step(kFrame);
    // b was due to update after a; hiding it drops that update and its late call, while the
    // disable notice arrives at once.
    EXPECT_THAT(take(), ElementsAre("a:update", "b:disable", "a:late"));
    b.object().setActive(true);
    world.step(kFrame);
    // Shown again: enabled at once, no second awake or start.
    EXPECT_THAT(take(), ElementsAre("b:enable", "a:update", "b:update", "a:late", "b:late"));
}

TEST_F(LifeCycle, DestroyDuringUpdateWaitsForTheEndOfTheFrame) {
    Recorder& a = make("a");
    Recorder& b = make("b");
    make("c");
    Handle<Object> bObject = b.object().handle();
    world.step(kFrame);
    take();
    a.onUpdate = [&] { b.object().destroy(); };
    world.step(kFrame);
    // b gets no update after destroy(), although its disable and destroy calls wait until the late
    // updates are over.
    EXPECT_THAT(take(), ElementsAre("a:update", "c:update", "a:late", "c:late", "b:disable", "b:destroy"));
    EXPECT_FALSE(bObject);
    EXPECT_TRUE(world.validate());
}

TEST_F(LifeCycle, DestroyImmediateDuringIterationIsSafe) {
    Recorder& a = make("a");
    Recorder& b = make("b");
    make("c");
    world.step(kFrame);
    take();
    // a destroys b (later in the list) and itself is destroyed by c next frame.
    a.onUpdate = [&] { b.object().destroyImmediate(); };
    world.step(kFrame);
    // Here b's last calls come inside a's update, and the loop must still go on to c although an
    // entry before it has vanished.
    EXPECT_THAT(take(), ElementsAre("a:update", "b:disable", "b:destroy", "c:update", "a:late", "c:late"));
    EXPECT_TRUE(world.validate());
}

TEST_F(LifeCycle, InactiveObjectAwakesWhenFirstShown) {
    Object& o = world.createObject("o");
    // Hidden before the component is added, so that awake has to be held back; a step alone does
    // not bring it on.
    o.setActive(false);
    o.add<Recorder>(log, "r");
    world.step(kFrame);
    EXPECT_TRUE(take().empty());
    o.setActive(true);
    EXPECT_THAT(take(), ElementsAre("r:awake", "r:enable"));
    world.step(kFrame);
    EXPECT_THAT(take(), ElementsAre("r:start", "r:update", "r:late"));
}

TEST_F(LifeCycle, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    Recorder& r = make("r");
    take();
    // Comes after awake and enable but before the first step, so start is still outstanding.
    r.setEnabled(false);
    EXPECT_THAT(take(), ElementsAre("r:disable"));
    world.step(kFrame);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(r.isActiveAndEnabled());
    r.setEnabled(true);
    world.step(kFrame);
    // Enabling notifies at once; the start that was held back follows in the next step, ahead of
    // the first update.
    EXPECT_THAT(take(), ElementsAre("r:enable", "r:start", "r:update", "r:late"));
}

TEST_F(LifeCycle, DestroyingAParentTellsTheWholeSubtreeDisableBeforeDestroy) {
    Object& parent = world.createObject("p");
    parent.add<Recorder>(log, "p");
    parent.createChild("c").add<Recorder>(log, "c");
    take();
    parent.destroyImmediate();
    // Two passes over the subtree, parent first in both: a child can still rely on its parent
    // existing while it is being disabled.
    EXPECT_THAT(take(), ElementsAre("p:disable", "c:disable", "p:destroy", "c:destroy"));
    EXPECT_EQ(world.activeScene()->rootCount(), 0u);
}

TEST_F(LifeCycle, ComponentDestroyLeavesTheObject) {
    Recorder& r = make("r");
    Handle<Recorder> h(r);
    Object& o = r.object();
    take();
    // Removes only the component; the reference to its object stays valid and is used after the
    // step.
    r.destroy();
    EXPECT_TRUE(h);  // still there until the frame ends
    world.step(kFrame);
    EXPECT_THAT(take(), ElementsAre("r:disable", "r:destroy"));
    EXPECT_FALSE(h);
    EXPECT_EQ(o.componentCount(), 0u);
}

TEST_F(LifeCycle, ApplicationNoticesReachLiveComponentsInCreationOrder) {
    make("a");
    // A hidden object's component is not told of any of the notices below.
    make("b").object().setActive(false);
    make("c");
    int raised = 0;
    Lifetime owner;
    world.app().paused.subscribe(owner, [&](bool) { ++raised; });
    take();
    world.app().pause(true);
    world.app().pause(false);
    world.app().lowMemory();
    world.app().quit();
    EXPECT_THAT(take(), ElementsAre("a:pause", "c:pause", "a:resume", "c:resume", "a:lowmemory",
                                    "c:lowmemory", "a:quit", "c:quit"));
    // The event fired for both pause(true) and pause(false), and not for low memory or quitting.
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(world.app().isQuitting());
}

TEST_F(LifeCycle, BackKeyIsSeenForTheRestOfTheFrame) {
    int heard = 0;
    Lifetime owner;
    world.app().back.subscribe(owner, [&] { ++heard; });
    world.app().pressBack();
    EXPECT_TRUE(world.app().backPressedThisFrame());
    world.step(kFrame);
    // The step that ends the frame clears the flag, so code that polls it must do so before then.
    EXPECT_FALSE(world.app().backPressedThisFrame());
    EXPECT_EQ(heard, 1);
}

TEST_F(LifeCycle, TheWorldsEndTellsEveryComponent) {
    {
        // A world of its own in an inner block, so that its destructor runs before the log is
        // read.
        World w;
        w.createObject("a").add<Recorder>(log, "a");
        w.persistentScene().createObject("s").add<Recorder>(log, "s");
        take();
    }
    // The scene in use is torn down before the persistent one, and in both disable comes before
    // destroy.
    EXPECT_THAT(take(), ElementsAre("a:disable", "a:destroy", "s:disable", "s:destroy"));
}

}  // namespace
