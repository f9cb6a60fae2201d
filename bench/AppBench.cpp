// Whole frames of the game through the frame loop, on the widget gallery: the input router, the
// gestures, every component's update, the draw walk and the renderer. An unchanged frame should
// cost little more than the update (the list is not built again and nothing is drawn); the ratio
// to a frame in which something moves is measured in the same run, on the same window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/Launch.h"
#include "app/Options.h"
#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 30;

std::unique_ptr<engine::App> OpenGallery() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    app::Options options;
    engine::AppConfig config = app::AppConfigFor(options, /*headless=*/true);
    config.audioDriver = "dummy";
    auto opened = engine::App::Open(std::move(config));
    if (!opened) return nullptr;
    for (int i = 0; i < kWarmFrames; ++i) {
        (*opened)->step(kFrame);
        (*opened)->draw();
    }
    return std::move(*opened);
}

// Something on the screen moves a little every frame, as a sliding panel would.
void Nudge(engine::App& app, int frame) {
    if (engine::Object* page = app.world().find("/Canvas - Gallery/Page"))
        page->transform().setAnchoredPosition({static_cast<float>(frame % 2), 0});
}

void Frame(engine::App& app, bool changing, int frame) {
    if (changing) Nudge(app, frame);
    app.step(kFrame);
    app.draw();
}

void BM_GalleryFrame(benchmark::State& state) {
    auto app = OpenGallery();
    if (!app) {
        state.SkipWithError("cannot open the game headless");
        return;
    }
    const bool changing = state.range(0) != 0;
    const auto before = app->window().renderer().stats();
    int frame = 0;
    for (auto _ : state) Frame(*app, changing, ++frame);
    const auto after = app->window().renderer().stats();
    state.counters["presents/frame"] =
        benchmark::Counter(static_cast<double>(after.presents - before.presents) / frame);
}
BENCHMARK(BM_GalleryFrame)->ArgName("changing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both kinds of frame, one after the other, on one window: the unchanged frame's share of the
// changed one.
void BM_UnchangedShareOfChanged(benchmark::State& state) {
    auto app = OpenGallery();
    if (!app) {
        state.SkipWithError("cannot open the game headless");
        return;
    }
    using Clock = std::chrono::steady_clock;
    constexpr int kFrames = 60;
    double changed = 0, unchanged = 0;
    int frame = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i) Frame(*app, true, ++frame);
        auto t1 = Clock::now();
        for (int i = 0; i < kFrames; ++i) Frame(*app, false, ++frame);
        auto t2 = Clock::now();
        changed += std::chrono::duration<double>(t1 - t0).count();
        unchanged += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["changed_us"] = changed / (kFrames * static_cast<double>(state.iterations())) * 1e6;
    state.counters["unchanged_us"] = unchanged / (kFrames * static_cast<double>(state.iterations())) * 1e6;
    state.counters["ratio"] = changed > 0 ? unchanged / changed : 0;
}
BENCHMARK(BM_UnchangedShareOfChanged)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
