// The menus' two promises of speed. From process start to the home screen: every frame the start
// takes counts at least a 60th of a second, as on a device, and the work of a slower frame counts
// whole; the first start (a new player, the catalogue fetched, the built-in pictures unpacked)
// against a later one in the same run. And the film strip filled with a pack of 100 pictures: the
// slowest frame of the fill, against an idle frame of the same menu measured just before it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "driver/Driver.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "menus/FilmStripScrollHandler.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/MenuScreens.h"
#include "platform/Json.h"
#include "platform/TempFolder.h"

namespace {

using bench::Clock;
using bench::HomeShows;
using bench::kFrameSeconds;
using bench::kGuardSeconds;
using bench::Seconds;
constexpr int kStripPictures = 100;
constexpr int kIdleFrames = 60;  // a second of the menu doing nothing new
constexpr int kThumbWidth = 600;
constexpr int kThumbHeight = 512;

// One frame: what it costs on a device, where a frame is never shorter than a 60th.
double DeviceFrame(driver::Driver& game) {
    const auto begin = Clock::now();
    game.frame();
    return std::max(Seconds(Clock::now() - begin), kFrameSeconds);
}

// Process start to the home screen's first frame.
struct StartTimes {
    double device = -1;  // in device seconds; negative: the home screen never came
    double opening = 0;  // of it, before the first frame
    int frames = 0;
};

StartTimes StartToHome(const std::filesystem::path& folder) {
    StartTimes times;
    const auto begin = Clock::now();
    std::string error;
    auto game = bench::StartGame(folder, error);
    if (!game) return times;
    times.opening = Seconds(Clock::now() - begin);
    double device = times.opening;
    for (double t = 0; t < kGuardSeconds && !HomeShows(*game); t += kFrameSeconds, ++times.frames)
        device += DeviceFrame(*game);
    if (!HomeShows(*game)) return times;
    device += DeviceFrame(*game);
    ++times.frames;
    game->quit();
    times.device = device;
    return times;
}

void BM_StartToHome(benchmark::State& state) {
    const bool later = state.range(0) != 0;
    StartTimes total{0, 0, 0};
    int starts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::testing::TempFolder folder;
        if (later && StartToHome(folder.path()).device < 0) {
            state.SkipWithError("the first start never reached the home screen");
            return;
        }
        state.ResumeTiming();
        const StartTimes times = StartToHome(folder.path());
        if (times.device < 0) {
            state.SkipWithError("the home screen never came");
            return;
        }
        total.device += times.device;
        total.opening += times.opening;
        total.frames += times.frames;
        ++starts;
    }
    const double n = std::max(starts, 1);
    state.counters["device_s"] = benchmark::Counter(total.device / n);
    state.counters["opening_s"] = benchmark::Counter(total.opening / n);
    state.counters["frames"] = benchmark::Counter(total.frames / n);
}
BENCHMARK(BM_StartToHome)->ArgName("later")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// A pack of 100 pictures whose thumbnails are on the device, as a downloaded pack's are.
std::shared_ptr<KTDataModel::KTSubCategoryModel> HundredPictures(const platform::DataDir& dir) {
    platform::Json record = {{"objectId", "PkBench100"},
                             {"subCatname", "Bench Hundred"},
                             {"subCatDisplayName", "A Hundred Pictures"},
                             {"isLocal", "true"}};
    auto thumbnail = engine::Texture::Create(kThumbWidth, kThumbHeight, {120, 140, 160, 255});
    (void)dir.MakeFolders("Bench Hundred/thumb_c");
    for (int n = 1; n <= kStripPictures; ++n) {
        record["imagesData"].push_back(
            {{"imageId", std::to_string(n)}, {"title", "Picture " + std::to_string(n)}});
        (void)thumbnail->saveJpg(
            dir.Resolve("Bench Hundred/thumb_c/" + std::to_string(n) + ".jpg")->string());
    }
    return std::make_shared<KTDataModel::KTSubCategoryModel>(record, "Bench");
}

void BM_StripFillOfAHundredPictures(benchmark::State& state) {
    platform::testing::TempFolder folder;
    auto game = bench::StartGameOrSkip(state, folder.path());
    if (!game) return;
    if (!bench::WaitForHome(*game)) {
        state.SkipWithError("the home screen never came");
        return;
    }
    KTMyCollectionMenu* collection = menus::Collection(game->world());
    if (!collection) {
        state.SkipWithError("no collection screen");
        return;
    }
    auto pack = HundredPictures(game->dataDir());
    double slowest = 0, idle = 0;
    int fills = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The baseline: the middle frame of a second of the same menu doing nothing new (the
        // slideshow's picture changes under its white cover at times, and is no part of it).
        game->wait(1);
        std::vector<double> idleFrames;
        for (int frame = 0; frame < kIdleFrames; ++frame) {
            const auto idleBegin = Clock::now();
            game->frame();
            idleFrames.push_back(Seconds(Clock::now() - idleBegin));
        }
        idle = bench::Median(std::move(idleFrames));
        state.ResumeTiming();
        collection->SubcategorySelectedFromStore();
        collection->OnSubcategorySelectedUpdateImages(pack, false);
        FilmStripScrollHandler* strip = collection->filmStrip.get();
        for (int frame = 0; frame < 600 && (strip->isUpdating || !collection->isLoadingComplete); ++frame) {
            const auto begin = Clock::now();
            game->frame();
            slowest = std::max(slowest, Seconds(Clock::now() - begin));
        }
        ++fills;
    }
    state.counters["slowest_frame_ms"] = benchmark::Counter(slowest * 1000);
    state.counters["idle_frame_ms"] = benchmark::Counter(idle * 1000);
    state.counters["slowest/idle"] = benchmark::Counter(idle > 0 ? slowest / idle : 0);
    state.counters["cells"] =
        benchmark::Counter(static_cast<double>(collection->filmStrip->imagesArray.size()));
    (void)fills;
}
BENCHMARK(BM_StripFillOfAHundredPictures)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
