// Building the catalogue from its text at start-up against parsing the same text alone, in the
// same run, so the ratio says what the records cost on top of the JSON reader. The catalogue is
// a large one: 1,000 packs of 30 pictures, each pack and picture with 10 tags.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "catalogue/KTMetaDataModel.h"
#include "platform/JsonWriter.h"

namespace {

using Clock = std::chrono::steady_clock;
using KTDataModel::KTMetaDataModel;
using platform::Json;

constexpr int kPacks = 1000;
constexpr int kPicturesPerPack = 30;
constexpr int kTagsEach = 10;
constexpr int kPacksPerCategory = 50;

Json Tags(int seed) {
    Json tags = Json::array();
    for (int t = 0; t < kTagsEach; ++t) tags.push_back("Tag Word " + std::to_string((seed * 7 + t) % 500));
    return tags;
}

// Written as the publishing tool writes it: every scalar a string.
const std::string& CatalogueText() {
    static const std::string text = [] {
        Json categories = Json::array();
        for (int c = 0; c < kPacks / kPacksPerCategory; ++c) {
            Json packs = Json::array();
            for (int p = 0; p < kPacksPerCategory; ++p) {
                int id = c * kPacksPerCategory + p;
                Json images = Json::array();
                for (int i = 1; i <= kPicturesPerPack; ++i) {
                    images.push_back({{"imageId", std::to_string(i)},
                                      {"originalImageId", "0"},
                                      {"title", "Morning light over the valley " + std::to_string(i)},
                                      {"caption", "A quiet view taken early in the day"},
                                      {"source", "Archive"},
                                      {"credits", "Photographer " + std::to_string(id)},
                                      {"creditURL", "https://credits.example/" + std::to_string(id)},
                                      {"availableDate", "03/05/2031 12:00:00"},
                                      {"copyRightDisplay", "false"},
                                      {"premiumSubCatId", ""},
                                      {"tags", Tags(id * kPicturesPerPack + i)}});
                }
                packs.push_back({{"objectId", "pack" + std::to_string(id)},
                                 {"subCatname", "Pack Folder " + std::to_string(id)},
                                 {"subCatDisplayName", "Pack " + std::to_string(id)},
                                 {"sortOrder", std::to_string(id)},
                                 {"sortOrderPopular", std::to_string(kPacks - id)},
                                 {"versionNumber", "2"},
                                 {"year", "2020"},
                                 {"month", "6"},
                                 {"isNew", "false"},
                                 {"isLocal", "false"},
                                 {"isPurchaseItem", "false"},
                                 {"isPopular", id % 9 == 0 ? "true" : "false"},
                                 {"isDailyFree", "false"},
                                 {"isPremium", "false"},
                                 {"publishStatus", "Live"},
                                 {"directoryURL", "2020/6/Pack Folder " + std::to_string(id)},
                                 {"thumbURL", "tile" + std::to_string(id)},
                                 {"imagesData", images},
                                 {"tags", Tags(id)}});
            }
            categories.push_back({{"objectId", "cat" + std::to_string(c)},
                                  {"name", "Category " + std::to_string(c)},
                                  {"sortOrder", std::to_string(c)},
                                  {"displayCategory", "true"},
                                  {"subcategories", packs}});
        }
        return platform::json::WriteSaved(Json{{"Categories", categories}});
    }();
    return text;
}

void BM_ParseCatalogueJson(benchmark::State& state) {
    const std::string& text = CatalogueText();
    for (auto _ : state) {
        auto parsed = platform::json::Parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseCatalogueJson)->Unit(benchmark::kMillisecond);

void BM_BuildCatalogueFromText(benchmark::State& state) {
    const std::string& text = CatalogueText();
    for (auto _ : state) {
        auto model = KTMetaDataModel::FromText(text, false);
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BuildCatalogueFromText)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so that the machine's mood falls on both alike; the
// counter BuildOverParse is the figure to watch (the goal is at most 1.5). Both sides free the
// parsed tree; neither frees the catalogue, which lives for the whole run.
void BM_BuildOverParse(benchmark::State& state) {
    const std::string& text = CatalogueText();
    std::chrono::duration<double> parsing{0}, building{0};
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            // A parse whose tree is then thrown away, as every reader of the text must.
            auto parsed = platform::json::Parse(text);
            benchmark::DoNotOptimize(parsed);
        }
        auto t1 = Clock::now();
        auto model = KTMetaDataModel::FromText(text, false);
        benchmark::DoNotOptimize(model);
        auto t2 = Clock::now();
        parsing += t1 - t0;
        building += t2 - t1;
    }
    state.counters["BuildOverParse"] = building.count() / parsing.count();
    state.counters["PacksBuilt"] = kPacks;
}
BENCHMARK(BM_BuildOverParse)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
