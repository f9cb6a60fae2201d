/*
 * Checks the world's clock, its seeded random numbers and a routine that waits for a scene load.
 * Each test builds its own World, so no time, random state or scene carries over between them.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

TEST(World, ClockAndTimeScale) {
    World world;
    world.step(0.25f);
    world.setTimeScale(0.5f);
    world.step(0.25f);
    world.setTimeScale(-3);  // reads as a stop
    world.step(0.25f);
    const Time& t = world.time();
    EXPECT_EQ(t.frameCount, 3u);
    EXPECT_EQ(t.unscaledTime, 0.75);
    // 0.25 + 0.25 * 0.5 + 0 = 0.375. These are binary fractions, so exact comparison holds.
    EXPECT_EQ(t.time, 0.375);
    EXPECT_EQ(t.deltaTime, 0);
    EXPECT_EQ(t.unscaledDeltaTime, 0.25f);
    EXPECT_EQ(t.realtime, 0.75);

    world.setTimeScale(1);
    world.stepAt(2.0);  // the real clock: the frame is what passed since the last one
    // realtime stood at 0.75, so stepping to 2.0 makes a frame of 1.25 s.
    EXPECT_EQ(world.time().unscaledDeltaTime, 1.25f);
    EXPECT_EQ(world.time().realtime, 2.0);
}

TEST(World, TheSameSeedRepeatsAFreshWorldStartsAfresh) {
    auto draw = [](World& w) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            // Whole numbers leave the upper bound out, while the float range below may reach it.
            int n = w.random().range(0, 5);
            EXPECT_GE(n, 0);
            EXPECT_LT(n, 5);
            float f = w.random().range(-1.0f, 1.0f);
            EXPECT_GE(f, -1.0f);
            EXPECT_LE(f, 1.0f);
            out.push_back(static_cast<float>(n) + f);
        }
        return out;
    };
    World a(42), b(42), c(7);
    auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    EXPECT_EQ(a.random().range(3, 3), 3) << "an empty range answers its start";
    // A reversed range answers its start too.
    EXPECT_EQ(a.random().range(2.0f, 1.0f), 2.0f);
}

struct Loading : Component {
    std::string seen;
    Routine Load() {
        auto op = world().loadSceneAsync("Menu", LoadMode::Additive);
        co_await op;
        // "none" would mean the routine resumed without a scene, while an empty string means it
        // has not resumed yet.
        seen = op->scene() ? op->scene()->name() : "none";
    }
};

TEST(World, ARoutineAwaitsAnAsynchronousLoad) {
    World world;
    world.registerScene("Menu", [](Scene& s) { s.createObject("menu"); });
    Loading& l = world.createObject("loader").add<Loading>();
    l.startRoutine(l.Load());
    world.step(0.1f);  // the load finishes at this frame's end
    EXPECT_TRUE(l.seen.empty());
    world.step(0.1f);  // the routine sees it the frame after
    EXPECT_EQ(l.seen, "Menu");
    EXPECT_EQ(world.activeScene()->name(), World::kStartSceneName) << "additive loads leave the active scene";
}

}  // namespace
