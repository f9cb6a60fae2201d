/*
 * Tests coroutines that run on a component: when they first run, what they can wait for, how they
 * nest and what ends them. Runner's routines note the point reached and the current frame number,
 * so the log shows both order and timing. A test starts routines, steps the world frame by frame
 * and compares the log. A routine ends by finishing, by being stopped, by its object being hidden
 * or destroyed, or by an exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Recorder.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::kFrame;
using enginetest::Log;
using ::testing::ElementsAre;

namespace {

// Something to poll: a routine can wait on a type that offers isDone(), directly or through a
// shared pointer.
struct Request {
    bool done = false;
    bool isDone() const { return done; }
};

struct Fader : Component {
    Routine FadeOut() { co_await seconds(1); }
};

// Each routine writes what it reached, with the frame it reached it in.
struct Runner : Component {
    Log* log = nullptr;
    Request request;

    void note(const std::string& what) {
        // The count is 0 before the first step, so "@0" marks work done inside startRoutine
        // itself.
        log->push_back(what + "@" + std::to_string(world().time().frameCount));
    }

    Routine Frames(int count) {
        note("begin");
        for (int i = 0; i < count; ++i) {
            co_await nextFrame();
            note("frame");
        }
        note("end");
    }
    Routine GameTime(float s) {
        co_await seconds(s);
        note("game");
    }
    Routine RealTime(float s) {
        co_await realSeconds(s);
        note("real");
    }
    Routine Inner(int count) {
        note("inner");
        co_await Frames(count);
        note("inner done");
    }
    Routine Outer() {
        note("outer");
        co_await Inner(2);
        note("outer done");
    }
    Routine Instant() {
        note("instant");
        co_return;
    }
    Routine AwaitsInstant() {
        co_await Instant();
        note("went on at once");
    }
    Routine WaitRequest() {
        // Waits on the member itself, so a test can set done later from outside and the routine
        // will see it.
        co_await request;
        note("request");
    }
    // Taken by value, the pointer lives in the coroutine's frame and keeps the request alive while
    // the routine waits.
    Routine WaitShared(std::shared_ptr<Request> r) {
        co_await r;
        note("shared");
    }
    Routine Fails() {
        co_await nextFrame();
        // Thrown after a wait, so it surfaces during a world step and not inside startRoutine.
        throw std::runtime_error("broken");
    }
    Routine AwaitsFailure() {
        co_await Fails();
        note("never");
    }
    Routine AwaitsAnother(Handle<Fader> fader) {
        note("waiting");
        // The awaited routine belongs to the other component, so its end depends on that
        // component's life and not on this one's.
        co_await fader->FadeOut();
        note("never");
    }
    Routine HidesItself() {
        note("hiding");
        // Hides the object while its own routine is executing, so the routine cannot be torn down
        // on the spot.
        object().setActive(false);
        co_await nextFrame();
        note("never");
    }
};

struct Routines : ::testing::Test {
    Log log;  // before the world, whose end still writes to it
    World world;
    // make() uses both the log and the world, so this member has to be declared after them.
    Runner& runner = make();
    Runner& make() {
        Runner& r = world.createObject("runner").add<Runner>();
        r.log = &log;
        return r;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
};

TEST_F(Routines, RunToTheFirstWaitAtOnceThenOnceAFrame) {
    RoutineId id = runner.startRoutine(runner.Frames(2));
    EXPECT_THAT(log, ElementsAre("begin@0"));
    EXPECT_TRUE(runner.isRoutineRunning(id));
    frames(3);
    // The end follows the second frame entry without another wait, so the third step adds nothing.
    EXPECT_THAT(log, ElementsAre("begin@0", "frame@1", "frame@2", "end@2"));
    EXPECT_FALSE(runner.isRoutineRunning(id));
}

TEST_F(Routines, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
    world.setTimeScale(0.5f);
    // Half speed turns a frame of 1/64 s into 1/128 s of game time, and 0.25 s then takes 32
    // frames.
    runner.startRoutine(runner.GameTime(0.25f));  // 0.5 s of frames at half speed
    runner.startRoutine(runner.RealTime(0.25f));  // 16 frames of 1/64 s
    frames(40);
    EXPECT_THAT(log, ElementsAre("real@16", "game@32"));
}

TEST_F(Routines, NestedRoutinesResumeTheirCallerWhenTheyEnd) {
    runner.startRoutine(runner.Outer());
    frames(3);
    // Callers go on in the same frame their inner routine ends; nesting costs no additional frame.
    EXPECT_THAT(log, ElementsAre("outer@0", "inner@0", "begin@0", "frame@1", "frame@2", "end@2",
                                 "inner done@2", "outer done@2"));
    log.clear();
    // A routine that never had to wait is over when startRoutine returns, and the id it gives back
    // tests false.
    EXPECT_FALSE(runner.startRoutine(runner.AwaitsInstant())) << "it ended inside startRoutine";
    EXPECT_THAT(log, ElementsAre("instant@3", "went on at once@3"));
}

TEST_F(Routines, PolledRequestsResumeTheFrameAfterTheyAreDone) {
    auto shared = std::make_shared<Request>();
    runner.startRoutine(runner.WaitRequest());
    runner.startRoutine(runner.WaitShared(shared));
    frames(2);
    runner.request.done = true;
    shared->done = true;
    frames(1);
    // Both were marked done after frame 2 and are noticed by the poll in frame 3.
    EXPECT_THAT(log, ElementsAre("request@3", "shared@3"));
}

TEST_F(Routines, StoppedByIdByHidingAndByDestruction) {
    RoutineId a = runner.startRoutine(runner.Frames(10));
    runner.startRoutine(runner.Frames(10));
    frames(1);
    runner.stopRoutine(a);
    EXPECT_FALSE(runner.isRoutineRunning(a));
    frames(1);
    // Both ran in frame 1; after the stop only the second one writes in frame 2.
    EXPECT_THAT(log, ElementsAre("begin@0", "begin@0", "frame@1", "frame@1", "frame@2"));

    log.clear();
    runner.object().setActive(false);  // hiding stops them all, and they do not come back
    // Shown again before the next step, which proves that the stop happened at the moment of
    // hiding.
    runner.object().setActive(true);
    frames(2);
    EXPECT_TRUE(log.empty());

    Runner& other = make();
    other.startRoutine(other.Outer());
    log.clear();
    other.object().destroy();
    frames(3);
    // The object is only marked for destruction before the first step, yet its waiting routine is
    // not resumed in that frame.
    EXPECT_TRUE(log.empty());
}

TEST_F(Routines, StartedAndStoppedByTheirMethod) {
    // Passing the method and its arguments, rather than a routine already made, ties the method to
    // the routine so that it can be stopped by it.
    runner.startRoutine(&Runner::Frames, 10);
    runner.startRoutine(&Runner::Frames, 10);
    RoutineId other = runner.startRoutine(runner.GameTime(0.25f));
    frames(1);
    // Stops both routines started from Frames; the one started from GameTime is left running.
    runner.stopRoutine(&Runner::Frames);
    EXPECT_TRUE(runner.isRoutineRunning(other));
    frames(20);
    // 0.25 s at 1/64 s a frame is 16 frames, well within the 21 stepped here.
    EXPECT_THAT(log, ElementsAre("begin@0", "begin@0", "frame@1", "frame@1", "game@16"));
}

TEST_F(Routines, StartingOnAHiddenObjectIsRefused) {
    runner.object().setActive(false);
    EXPECT_FALSE(runner.startRoutine(runner.Frames(1)));
    // Not even "begin" was written: calling Frames only creates the routine, and its body waits
    // for startRoutine to run it.
    EXPECT_TRUE(log.empty());
}

TEST_F(Routines, ARoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
    runner.startRoutine(runner.HidesItself());
    frames(2);
    // The code after the hiding still runs up to the next wait, but the routine is not resumed
    // from there.
    EXPECT_THAT(log, ElementsAre("hiding@0"));
}

TEST_F(Routines, AwaitingAnotherComponentsRoutineEndsWhenThatComponentGoes) {
    Fader& fader = world.createObject("fader").add<Fader>();
    RoutineId id = runner.startRoutine(runner.AwaitsAnother(Handle<Fader>(fader)));
    frames(1);
    fader.object().destroyImmediate();
    // The fade would have ended after 64 frames, so 100 show that the caller is not resumed late
    // either.
    frames(100);
    EXPECT_THAT(log, ElementsAre("waiting@0"));
    // The caller is ended together with the routine it awaited, and not left waiting for good.
    EXPECT_FALSE(runner.isRoutineRunning(id));
}

TEST_F(Routines, AnEscapingExceptionEndsTheChain) {
    RoutineId id = runner.startRoutine(runner.AwaitsFailure());
    frames(2);
    EXPECT_FALSE(runner.isRoutineRunning(id));
    // The exception passes through the awaiting routine too, so its note is not reached, and the
    // world can go on stepping.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(world.validate());
}

}  // namespace
