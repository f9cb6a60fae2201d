// The shop front's promise of speed: the front page scrolled by a finger, frame by frame, against
// an idle frame of the same page measured just before it; and the frames in which the tiles'
// pictures come in, downloaded at the first opening and read from the cache at the next, none of
// which may be held long by decoding. Frames step the world and make the draw list, as a device's
// do; the counters give the median and the slowest frame and their ratios to the idle one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "core/KTPopupController.h"
#include "driver/Driver.h"
#include "engine/app/App.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/SceneDrawer.h"
#include "menus/MenuScreens.h"
#include "platform/TempFolder.h"
#include "shop/ShopViewControllerUGUI.h"

namespace {

using bench::Clock;
using bench::kFrameSeconds;
using bench::kGuardSeconds;
using bench::Median;
using bench::Seconds;
constexpr int kIdleFrames = 60;
constexpr int kScrollFrames = 90;

ShopViewControllerUGUI* Shop(driver::Driver& game) {
    engine::Object* panel = menus::ScreenPanel(game.world(), menus::kShopCanvas, menus::kMainShopPanel);
    return panel ? panel->getInChildren<ShopViewControllerUGUI>(true) : nullptr;
}

bool Built(driver::Driver& game) {
    ShopViewControllerUGUI* shop = Shop(game);
    return shop && shop->isCreated && !shop->isAnimating && !shop->categories.empty() &&
           !engine::isTweening(*shop->object().parent());
}

// One frame as a device makes it: the step `step` takes, then the draw list.
template <typename Step>
double TimedFrame(driver::Driver& game, Step step) {
    const auto begin = Clock::now();
    step();
    game.app().drawer().build(game.world());
    return Seconds(Clock::now() - begin);
}

// The median of still frames of whatever the screen shows now.
double IdleFrame(driver::Driver& game) {
    std::vector<double> frames;
    for (int frame = 0; frame < kIdleFrames; ++frame)
        frames.push_back(TimedFrame(game, [&] { game.frame(); }));
    return Median(frames);
}

void BM_FrontPageScroll(benchmark::State& state) {
    platform::testing::TempFolder folder;
    auto game = bench::StartGameOrSkip(state, folder.path());
    if (!game) return;
    for (double t = 0; t < kGuardSeconds && !game->press("Button - Shop").ok(); t += kFrameSeconds)
        game->frame();
    for (double t = 0; t < kGuardSeconds && !Built(*game); t += kFrameSeconds) game->frame();
    if (!Built(*game)) {
        state.SkipWithError("the shop front never built");
        return;
    }
    game->wait(1);
    if (KTPopupController* popups = KTPopupController::Instance(game->world()); popups && popups->Current())
        (void)game->press("Button - OK");
    game->wait(2);
    const engine::ScreenInfo& screen = game->world().screen();
    const glm::vec2 low{screen.width * 0.5f, screen.height * 0.85f};
    const glm::vec2 high{screen.width * 0.5f, screen.height * 0.3f};
    double idle = 0, median = 0, slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        idle = IdleFrame(*game);
        state.ResumeTiming();
        // A finger drags the page up and lets it coast.
        std::vector<double> frames;
        game->down(0, low);
        for (int frame = 0; frame < kScrollFrames; ++frame) {
            const float t = static_cast<float>(frame) / kScrollFrames;
            const double spent = TimedFrame(*game, [&] {
                if (frame < kScrollFrames / 2) {
                    game->move(0, low + (high - low) * (2 * t));
                } else if (frame == kScrollFrames / 2) {
                    (void)game->up(0);
                } else {
                    game->frame();
                }
            });
            frames.push_back(spent);
            slowest = std::max(slowest, spent);
        }
        median = Median(frames);
        state.PauseTiming();
        if (ShopViewControllerUGUI* shop = Shop(*game))
            if (engine::Object* grid = shop->mainScrollGrid.get())
                grid->transform().setAnchoredPosition({0, 0});
        game->wait(1);
        state.ResumeTiming();
    }
    state.counters["idle_frame_ms"] = benchmark::Counter(idle * 1000);
    state.counters["scroll_median_ms"] = benchmark::Counter(median * 1000);
    state.counters["scroll_slowest_ms"] = benchmark::Counter(slowest * 1000);
    state.counters["median/idle"] = benchmark::Counter(idle > 0 ? median / idle : 0);
}
BENCHMARK(BM_FrontPageScroll)->Iterations(3)->Unit(benchmark::kMillisecond);

// Frames from the tap on Shop until the pictures have long arrived, timed one by one.
constexpr double kPicturesSeconds = 3;

// The home screen's buttons have come up, Shop among them.
bool ShopButtonShows(driver::Driver& game) {
    for (const driver::ScreenObject& o : game.screen())
        if (o.path.ends_with("/Button - Shop")) return true;
    return false;
}

double SlowestFrameOfOpening(driver::Driver& game) {
    double slowest = 0;
    (void)game.press("Button - Shop");
    for (double t = 0; t < kPicturesSeconds; t += kFrameSeconds)
        slowest = std::max(slowest, TimedFrame(game, [&] { game.frame(); }));
    return slowest;
}

// The slowest frame of the first opening (the pictures downloaded, decoded as they arrive) and of
// the next (every picture read from the cache after the same wait), against an idle frame of the
// built page. The rows build in the same frames, so the figures bound the decoding from above.
void BM_FrontPagePictures(benchmark::State& state) {
    double idle = 0, firstSlowest = 0, cachedSlowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::testing::TempFolder folder;
        auto game = bench::StartGameOrSkip(state, folder.path());
        if (!game) return;
        for (double t = 0; t < kGuardSeconds && !ShopButtonShows(*game); t += kFrameSeconds) game->frame();
        game->wait(1);
        state.ResumeTiming();
        firstSlowest = std::max(firstSlowest, SlowestFrameOfOpening(*game));
        state.PauseTiming();
        if (KTPopupController* popups = KTPopupController::Instance(game->world());
            popups && popups->Current())
            (void)game->press("Button - OK");
        game->wait(1);
        (void)game->press("Button - Back");
        game->wait(2);
        state.ResumeTiming();
        cachedSlowest = std::max(cachedSlowest, SlowestFrameOfOpening(*game));
        state.PauseTiming();
        idle = IdleFrame(*game);
        state.ResumeTiming();
    }
    state.counters["idle_frame_ms"] = benchmark::Counter(idle * 1000);
    state.counters["first_slowest_ms"] = benchmark::Counter(firstSlowest * 1000);
    state.counters["cached_slowest_ms"] = benchmark::Counter(cachedSlowest * 1000);
    state.counters["cached_slowest/idle"] = benchmark::Counter(idle > 0 ? cachedSlowest / idle : 0);
}
BENCHMARK(BM_FrontPagePictures)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
