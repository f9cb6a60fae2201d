// Destroying an object while it has everything running at once: a routine waiting on a request,
// a nested routine, a tween with callbacks, delayed and repeating calls and event subscriptions.
// Under AddressSanitizer any access to the freed object or component fails this test.
#include <gtest/gtest.h>

#include "engine/core/Tween.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Request {
    bool done = false;
    bool isDone() const { return done; }
};

struct Busy : Component {
    Busy(int& afterWait, Event<>& event) : afterWait(afterWait), event(event) {}
    int& afterWait;
    Event<>& event;
    std::shared_ptr<Request> request = std::make_shared<Request>();
    Request ownRequest;  // a member: the routine waiting on it must go before it does
    int ticks = 0;

    void awake() override {
        startRoutine(WaitForRequest());
        startRoutine(Nested());
        startRoutine(WaitForOwnRequest());
        invoke(&Busy::Tick, 0.5f);
        invokeRepeating(&Busy::Tick, 0, 0.05f);
        tween(object()).moveLocal({100, 0, 0}, 1).onUpdate(this, &Busy::Tick).then(this, &Busy::Tick);
        event.subscribe(this, &Busy::Tick);
    }
    Routine WaitForRequest() {
        co_await request;
        ++afterWait;
    }
    Routine WaitForOwnRequest() {
        co_await ownRequest;
        ++afterWait;
    }
    Routine Inner() {
        co_await seconds(10);
        ++afterWait;
    }
    Routine Nested() {
        co_await Inner();
        ++afterWait;
    }
    void Tick() { ++ticks; }
};

// Destroys its target in the middle of a frame's update.
struct Killer : Component {
    Handle<Object> target;
    void update() override {
        if (Object* t = target.get()) t->destroyImmediate();
    }
};

enum class How { AtTheEndOfTheFrame, Immediately, DuringUpdate };

class TeardownSafety : public ::testing::TestWithParam<How> {};

TEST_P(TeardownSafety, DestroyingAnObjectWithEverythingRunning) {
    int afterWait = 0;
    Event<> event;
    World world;
    Object& parent = world.createObject("parent");
    Busy& busy = parent.createChild("busy").add<Busy>(afterWait, event);
    std::shared_ptr<Request> request = busy.request;  // a request outlives its asker, as a download would
    Handle<Busy> handle(busy);
    world.step(0.25f);
    ASSERT_GT(busy.ticks, 0);

    switch (GetParam()) {
        case How::AtTheEndOfTheFrame:
            parent.destroy();
            break;
        case How::Immediately:
            parent.destroyImmediate();
            break;
        case How::DuringUpdate:
            world.createObject("killer").add<Killer>().target = parent.handle();
            break;
    }
    world.step(0.25f);
    EXPECT_FALSE(handle);

    request->done = true;
    event.raise();
    for (int i = 0; i < 60; ++i) world.step(0.25f);  // past the tween, the calls and the 10 s wait
    EXPECT_EQ(afterWait, 0);
    EXPECT_EQ(event.size(), 0u);
    EXPECT_TRUE(world.validate());
}

INSTANTIATE_TEST_SUITE_P(Ways, TeardownSafety,
                         ::testing::Values(How::AtTheEndOfTheFrame, How::Immediately, How::DuringUpdate));

}  // namespace
