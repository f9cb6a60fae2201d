// The cost of a frame's update phase for a screenful of objects: 2,000 objects with one component
// each, stepped by the World, against a plain loop of the same virtual calls measured in the same
// run. The target is well under a millisecond a frame; the ratio says what the engine adds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace {

constexpr int kObjects = 2000;
constexpr float kFrame = 1.0f / 60;

struct Spinner : engine::Component {
    float angle = 0;
    void update() override { angle += 90 * world().time().deltaTime; }
};

// The baseline: the same work, no engine.
struct Plain {
    virtual ~Plain() = default;
    virtual void update(float dt) { angle += 90 * dt; }
    float angle = 0;
};

void FrameUpdate2000(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kObjects; ++i) world.createObject("piece").add<Spinner>();
    std::vector<std::unique_ptr<Plain>> plain;
    for (int i = 0; i < kObjects; ++i) plain.push_back(std::make_unique<Plain>());
    world.step(kFrame);  // everything starts

    using Clock = std::chrono::steady_clock;
    Clock::duration inWorld{}, inPlain{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        world.step(kFrame);
        auto t1 = Clock::now();
        for (auto& p : plain) p->update(kFrame);
        benchmark::DoNotOptimize(plain.back()->angle);
        auto t2 = Clock::now();
        inWorld += t1 - t0;
        inPlain += t2 - t1;
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = std::chrono::duration<double, std::micro>(inWorld).count() / frames;
    state.counters["ratio_to_plain_loop"] =
        std::chrono::duration<double>(inWorld).count() / std::chrono::duration<double>(inPlain).count();
}
BENCHMARK(FrameUpdate2000);

}  // namespace
