/*
 * Checks Event<int>: the order in which subscribers run, how duplicates are treated, and what
 * happens when the list changes or an owner dies, even halfway through a raise. Handlers append to
 * one shared log, so its content shows both who ran and in what order. A handler can also carry a
 * one-time action that alters the event from inside a raise.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

struct Handler : Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> during;  // run inside the handler, once
    void OnFinger(int finger) {
        log->push_back(name + std::to_string(finger));
        // Emptying the member before running the action keeps it to one run, even if the action
        // raises the event again and comes back here.
        if (during) std::exchange(during, nullptr)();
    }
    void Other(int) { log->push_back(name + "-other"); }
};

struct Events : ::testing::Test {
    std::vector<std::string> log;
    World world;
    // Members are destroyed in reverse order, so the event goes before the world that owns its
    // subscribers.
    Event<int> event;
    Handler& make(const std::string& name) {
        Handler& h = world.createObject(name).add<Handler>();
        h.log = &log;
        h.name = name;
        return h;
    }
};

TEST_F(Events, SubscribeOncePerPairInOrderAndUnsubscribeByMethod) {
    Handler& a = make("a");
    Handler& b = make("b");
    event.subscribe(&a, &Handler::OnFinger);
    event.subscribe(&b, &Handler::OnFinger);
    event.subscribe(&a, &Handler::OnFinger);  // never twice
    event.subscribe(&a, &Handler::Other);     // another method is another pair
    event.raise(1);
    EXPECT_THAT(log, ElementsAre("a1", "b1", "a-other"));
    event.unsubscribe(&a, &Handler::OnFinger);
    event.subscribe(&a, &Handler::OnFinger);  // the idiom: off, then on again, goes to the end
    log.clear();
    event.raise(2);
    // Taking a's OnFinger off and adding it again moves it behind a-other, which kept its place.
    EXPECT_THAT(log, ElementsAre("b2", "a-other", "a2"));
    EXPECT_TRUE(event.isSubscribed(&a, &Handler::Other));
}

TEST_F(Events, RaiseUsesTheListAsItWasWhenItBegan) {
    Handler& a = make("a");
    Handler& b = make("b");
    Handler& c = make("c");
    event.subscribe(&a, &Handler::OnFinger);
    event.subscribe(&b, &Handler::OnFinger);
    // a takes b off and puts c on: b still runs in this raise, c only in the next.
    a.during = [&] {
        event.unsubscribe(&b, &Handler::OnFinger);
        event.subscribe(&c, &Handler::OnFinger);
    };
    event.raise(1);
    EXPECT_THAT(log, ElementsAre("a1", "b1"));
    log.clear();
    event.raise(2);
    // The action inside a was used up by the first raise, so the list is now simply a, then c.
    EXPECT_THAT(log, ElementsAre("a2", "c2"));
}

TEST_F(Events, SubscriptionsEndWithTheirOwnerAlsoDuringARaise) {
    Handler& a = make("a");
    Handler& b = make("b");
    Handler& c = make("c");
    event.subscribe(&a, &Handler::OnFinger);
    event.subscribe(&b, &Handler::OnFinger);
    event.subscribe(&c, &Handler::OnFinger);
    // Unlike a handler that was merely unsubscribed, one whose owner is destroyed must be skipped
    // in the raise already under way.
    a.during = [&] { b.object().destroyImmediate(); };
    event.raise(1);
    EXPECT_THAT(log, ElementsAre("a1", "c1"));
    // destroy() is deferred, so the step below is needed before c's subscription ends.
    c.object().destroy();
    world.step(0.1f);
    log.clear();
    event.raise(2);
    EXPECT_THAT(log, ElementsAre("a2"));
    // Subscriptions of destroyed owners leave the count as well, not just the calls.
    EXPECT_EQ(event.size(), 1u);
}

TEST_F(Events, AMethodOfABaseClass) {
    struct Piece : Handler {};
    Piece& p = world.createObject("p").add<Piece>();
    p.log = &log;
    p.name = "p";
    event.subscribe(&p, &Handler::OnFinger);
    // Piece inherits OnFinger, so this expression has the type of a pointer to a member of Handler
    // and equals the one above.
    event.subscribe(&p, &Piece::OnFinger);  // the same method by another name: still once
    event.raise(4);
    EXPECT_THAT(log, ElementsAre("p4"));
}

TEST_F(Events, PlainCallablesAndNestedRaises) {
    int calls = 0;
    {
        // Stands in for a component as the owner of a lambda; its scope ends before the last
        // raise.
        Lifetime owner;
        SubscriptionId id = event.subscribe(owner, [&](int depth) {
            ++calls;
            // Raises from inside the handler: depths 1, 2 and 3 make three calls, then the
            // recursion stops.
            if (depth < 3) event.raise(depth + 1);
        });
        event.raise(1);
        EXPECT_EQ(calls, 3);
        event.unsubscribe(id);
        event.raise(1);
        EXPECT_EQ(calls, 3);
        // Left subscribed on purpose, so that only the end of its owner can remove it.
        event.subscribe(owner, [&](int) { ++calls; });
    }
    event.raise(1);  // its owner is gone
    EXPECT_EQ(calls, 3);
}

}  // namespace
