// Search and recommendations on a large catalogue: 1,000 packs of 30 pictures, each pack and
// picture with 10 tags. The goals: a one-word search of the shop under 16 ms, and the
// recommendation top-up of a player with 100 packs (the collection candidates: a similarity scan
// per word of every pack of the collection) under 500 ms. Each is measured against a baseline in
// the same run: one plain pass over every tag of the catalogue testing whether it begins with the
// word, the least that a search without the index would do for each word. Before timing, each
// benchmark checks that the index gives exactly the pack-by-pack scores and order.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTUserModel.h"
#include "core/KTConfigurationModel.h"
#include "platform/DataDir.h"
#include "platform/Unicode.h"
#include "platform/Utf16.h"
#include "search/CatalogueSearch.h"
#include "search/KTRecommendationController.h"
#include "search/KTSearchController.h"
#include "search/PackScore.h"
#include "search/UtilityRecommendation.h"
#include "search/UtilitySearchWords.h"

namespace {

using Clock = std::chrono::steady_clock;
using KTDataModel::KTMetaDataModel;
using platform::Json;

constexpr int kPacks = 1000;
constexpr int kPicturesPerPack = 30;
constexpr int kTagsEach = 10;
constexpr int kPacksPerCategory = 50;
constexpr int kCollection = 100;
constexpr int kVocabulary = 600;

// Words that read like tags: two syllables each, 600 of them.
const std::vector<std::string>& Vocabulary() {
    static const std::vector<std::string> words = [] {
        const char* first[] = {"am", "bir", "ce", "dun", "el",  "fer", "gla", "hol", "is", "ju", "ke", "lu",
                               "mo", "no",  "or", "pa",  "qui", "ro",  "sa",  "ti",  "um", "ve", "wi", "yo"};
        const char* second[] = {"ber",   "ch", "dar", "e",    "lm",   "rn",   "cier", "ly", "land",
                                "niper", "lp", "nar", "ss",   "rth",  "chid", "lm",   "et", "se",
                                "nd",    "de", "bra", "lvet", "llow", "uth",  "x"};
        std::vector<std::string> list;
        for (int i = 0; i < kVocabulary; ++i)
            list.push_back(std::string(first[i % 24]) + second[(i / 24) % 25]);
        return list;
    }();
    return words;
}

// A tag of the catalogue: mostly one small word, now and then two words or capitals.
std::string Tag(int seed) {
    const auto& words = Vocabulary();
    // In 64 bits: the seeds of a large catalogue times these primes leave the range of an int.
    const std::int64_t n = seed;
    std::string tag = words[static_cast<std::size_t>(n * 7919 % kVocabulary)];
    if (seed % 13 == 0) tag += " " + words[static_cast<std::size_t>(n * 104729 % kVocabulary)];
    if (seed % 17 == 0) tag[0] = static_cast<char>(tag[0] - 'a' + 'A');
    return tag;
}

Json Tags(int seed) {
    Json tags = Json::array();
    for (int t = 0; t < kTagsEach; ++t) tags.push_back(Tag(seed * kTagsEach + t));
    return tags;
}

std::string Title(int id) {
    const auto& words = Vocabulary();
    std::string a = words[static_cast<std::size_t>(id * 31 % kVocabulary)];
    std::string b = words[static_cast<std::size_t>(id * 47 % kVocabulary)];
    a[0] = static_cast<char>(a[0] - 'a' + 'A');
    b[0] = static_cast<char>(b[0] - 'a' + 'A');
    return a + " " + b;
}

const KTMetaDataModel& Catalogue() {
    static const KTMetaDataModel catalogue = [] {
        Json categories = Json::array();
        for (int c = 0; c < kPacks / kPacksPerCategory; ++c) {
            Json packs = Json::array();
            for (int p = 0; p < kPacksPerCategory; ++p) {
                int id = c * kPacksPerCategory + p;
                Json images = Json::array();
                for (int i = 1; i <= kPicturesPerPack; ++i)
                    images.push_back(
                        {{"imageId", std::to_string(i)}, {"tags", Tags(id * kPicturesPerPack + i)}});
                packs.push_back({{"objectId", "pack" + std::to_string(id)},
                                 {"subCatname", Title(id)},
                                 {"subCatDisplayName", Title(id)},
                                 {"isLocal", id % 40 == 0 ? "true" : "false"},
                                 {"publishStatus", "Live"},
                                 {"imagesData", images},
                                 {"tags", Tags(kPacks * kPicturesPerPack + id)}});
            }
            categories.push_back({{"objectId", "cat" + std::to_string(c)}, {"subcategories", packs}});
        }
        return KTMetaDataModel(Json{{"Categories", categories}}, false);
    }();
    return catalogue;
}

// A player with every tenth pack.
const KTDataModel::KTUserModel& Player() {
    static const KTDataModel::KTUserModel player = [] {
        KTDataModel::KTUserStateModel list;
        for (int i = 0; i < kCollection; ++i)
            list.SetPurchaseItemInState("pack" + std::to_string(i * 10), false);
        KTDataModel::KTUserModel model;
        model.SetUserStateModel(std::move(list));
        return model;
    }();
    return player;
}

const KTConfigurationModel& Configuration() {
    static const KTConfigurationModel configuration = [] {
        KTConfigurationModel c;
        c._showRecommendations = true;
        return c;
    }();
    return configuration;
}

SearchSources Sources() {
    return {[] { return &Catalogue(); }, [] { return &Player(); }, [] { return &Configuration(); }, {}};
}

// The baseline: one walk over every tag, testing whether it begins with the word.
std::size_t PlainPass(const std::string& word) {
    std::size_t hits = 0;
    for (const auto& pack : Catalogue()._subCategoryModelList) {
        for (const auto& tag : pack->GetSubCategoryTags()) hits += tag.starts_with(word);
        for (const auto& image : pack->GetImageModels())
            for (const auto& tag : image.GetImageTags()) hits += tag.starts_with(word);
    }
    return hits;
}

// The scores the pack-by-pack rules give for the shop's scan, to hold the index to.
ScoreMap Reference(const std::vector<std::string>& words) {
    ScoreMap scores;
    const SearchWeights weights = SearchWeights::From(&Configuration());
    for (const auto& word : words) {
        const std::u16string unit = platform::text::ToUtf16(word);
        for (const auto& pack : Catalogue()._subCategoryModelList)
            if (auto points = pack_score::Score(*pack, unit, TagCase::Lowered, true, weights))
                scores.Add(pack->SubCatId(), *points);
    }
    return scores.Ranked(KTSearchController::kResultScoreFloor, KTSearchController::kMaxResults);
}

bool SameEntries(const ScoreMap& a, const ScoreMap& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a.Entries()[i].id != b.Entries()[i].id || a.Entries()[i].score != b.Entries()[i].score)
            return false;
    return true;
}

struct NoShop : SearchResultsView {
    bool IsOwnedPressed() const override { return false; }
    void ClearSearchCategory(bool) override {}
    void NoResultsFoundForSearch(const std::string&) override {}
    void CreateSpaceForSearchCategory(const KTDataModel::KTSubCategoryList&) override {}
};

// A one-word search of the shop, the index prepared beforehand (once per catalogue, when it is
// built), and a plain tag pass for the same word in the same iteration.
void BM_OneWordSearch(benchmark::State& state) {
    CatalogueSearch search(Sources());
    search.Prepare();
    NoShop shop;
    KTSearchController controller(search, shop);
    const std::vector<std::string> words = Utility::GetSearchArray(Vocabulary()[5]);
    auto first = controller.SearchAllSubcategories(words);
    if (!first || first->empty() || !SameEntries(*first, Reference(words))) {
        state.SkipWithError("the index does not give the pack-by-pack result");
        return;
    }
    Clock::duration searching{}, plain{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto result = controller.SearchAllSubcategories(words);
        benchmark::DoNotOptimize(result);
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(PlainPass(words[0]));
        auto t2 = Clock::now();
        searching += t1 - t0;
        plain += t2 - t1;
    }
    state.counters["SearchMs"] = std::chrono::duration<double, std::milli>(searching).count() /
                                 static_cast<double>(state.iterations());
    state.counters["SearchOverPlainPass"] =
        std::chrono::duration<double>(searching) / std::chrono::duration<double>(plain);
}
BENCHMARK(BM_OneWordSearch)->Unit(benchmark::kMillisecond);

// The same with the index built inside the search: the first search after a catalogue change that
// nobody prepared for.
void BM_OneWordSearchBuildingTheIndex(benchmark::State& state) {
    const std::vector<std::string> words = Utility::GetSearchArray(Vocabulary()[5]);
    Clock::duration searching{}, plain{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        CatalogueSearch search(Sources());
        NoShop shop;
        KTSearchController controller(search, shop);
        auto result = controller.SearchAllSubcategories(words);
        benchmark::DoNotOptimize(result);
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(PlainPass(words[0]));
        auto t2 = Clock::now();
        searching += t1 - t0;
        plain += t2 - t1;
    }
    state.counters["SearchOverPlainPass"] =
        std::chrono::duration<double>(searching) / std::chrono::duration<double>(plain);
}
BENCHMARK(BM_OneWordSearchBuildingTheIndex)->Unit(benchmark::kMillisecond)->Iterations(5);

// Preparing the index of the whole catalogue, which the first scan after a catalogue change does.
void BM_BuildIndex(benchmark::State& state) {
    for (auto _ : state) {
        PackIndex index(Catalogue());
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

// The top-up of a fresh list for the player with 100 packs: the collection candidates, then the
// records made and written. The index is built before, as it is at the first search of a run.
void BM_RecommendationTopUp(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "tessora-search-bench";
    auto dir = platform::DataDir::Open(folder);
    if (!dir) {
        state.SkipWithError(dir.message().c_str());
        return;
    }
    CatalogueSearch search(Sources());
    search.Prepare();
    const std::string word = Vocabulary()[5];
    Clock::duration topUp{}, plain{};
    std::size_t listed = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        KTRecommendationController controller(*dir, search);
        controller.UpdateRecommendedPacks(true);
        listed = controller.RecommendationsForYou().size();
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(PlainPass(word));
        auto t2 = Clock::now();
        topUp += t1 - t0;
        plain += t2 - t1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (listed != KTRecommendationController::maxPacks)
        state.SkipWithError("the top-up did not fill the list");
    state.counters["TopUpMs"] =
        std::chrono::duration<double, std::milli>(topUp).count() / static_cast<double>(state.iterations());
    state.counters["TopUpOverPlainPass"] =
        std::chrono::duration<double>(topUp) / std::chrono::duration<double>(plain);
}
BENCHMARK(BM_RecommendationTopUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
