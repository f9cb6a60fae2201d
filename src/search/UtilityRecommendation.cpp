#include "search/UtilityRecommendation.h"

#include <fmt/format.h>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTUserModel.h"
#include "search/CatalogueSearch.h"
#include "search/PackScore.h"
#include "search/UtilitySearchWords.h"

namespace Utility {

namespace {

constexpr std::string_view kDebugType = "GetSubcategoriesForRecommendation";

const PackIndex::Scan kSimilarityScan{PackIndex::Candidates::Recommendable, TagCase::AsStored, true};
const PackIndex::Scan kSimilarityScanWithoutPictures{PackIndex::Candidates::Recommendable, TagCase::AsStored,
                                                     false};

// Sums the pack's query into the scores: its folder name's words, then each tag but the ignored
// ones as one word. False, with nothing added, when the folder name gives no word. Each word list
// is scored straight into the shared map, which is what merging its own map in would give (the
// same sums, new packs appended in the order they first scored) without a map per tag.
bool AddQueryOfPack(CatalogueSearch& search, const KTDataModel::KTSubCategoryModel& pack, ScoreMap& scores) {
    const std::vector<std::string> folderWords = GetSearchArray(pack.SubCatName());
    if (folderWords.empty()) return false;
    search.AddScores(folderWords, kSimilarityScan, scores);
    for (const std::string& tag : pack.GetSubCategoryTags()) {
        if (pack_score::IsIgnoredTag(tag)) continue;
        search.AddScores(GetSearchArrayForRecommendation(tag), kSimilarityScan, scores);
    }
    return true;
}

KTDataModel::KTSubCategoryList ToPacks(const ScoreMap& ranked,
                                       const KTDataModel::KTMetaDataModel& catalogue) {
    KTDataModel::KTSubCategoryList packs;
    for (const auto& entry : ranked.Entries())
        if (auto pack = catalogue.GetSubcategoryWithId(entry.id)) packs.push_back(std::move(pack));
    return packs;
}

}  // namespace

std::optional<ScoreMap> SearchAllSubcategories(CatalogueSearch& search,
                                               const std::vector<std::string>& words) {
    return search.ScoreWords(words, kSimilarityScan);
}

std::optional<ScoreMap> SearchAllSubcategoriesForRecommendedForYou(CatalogueSearch& search,
                                                                   const std::vector<std::string>& words) {
    return search.ScoreWords(words, kSimilarityScanWithoutPictures);
}

KTDataModel::KTSubCategoryList GetSubcategoriesForRecommendation(
    CatalogueSearch& search, const KTDataModel::KTSubCategoryModel& pack) {
    const KTDataModel::KTMetaDataModel* catalogue = search.Catalogue();
    if (!catalogue) return {};
    ScoreMap scores;
    if (!AddQueryOfPack(search, pack, scores)) {
        search.DebugMessage(
            kDebugType, fmt::format("the folder name \"{}\" gives no search word", pack.SubCatName()), "");
        return {};
    }
    scores.Erase(pack.SubCatId());

    const KTDataModel::KTUserModel* player = search.Player();
    ScoreMap candidates;
    for (const auto& entry : scores.Entries()) {
        if (entry.score <= kSimilarScoreFloor) continue;
        if (!player) {
            search.DebugMessage(kDebugType, fmt::format("no player record to test pack {} against", entry.id),
                                "");
            return {};
        }
        if (!player->UserStateModel().IsSubcategoryExistInState(entry.id))
            candidates.Add(entry.id, entry.score);
    }
    return ToPacks(candidates.Ranked(kSimilarScoreFloor, kMaxSimilarPacks), *catalogue);
}

KTDataModel::KTSubCategoryList GetSubcategoriesForRecommendedForYou(CatalogueSearch& search) {
    const KTDataModel::KTMetaDataModel* catalogue = search.Catalogue();
    const KTDataModel::KTUserModel* player = search.Player();
    if (!catalogue || !player) return {};
    const KTDataModel::KTUserStateModel& collection = player->UserStateModel();

    // One map for the whole collection, so a pack like several of the player's sums its scores.
    ScoreMap scores;
    for (const auto& owned : collection.PurchaseState()) {
        if (auto pack = catalogue->GetSubcategoryWithId(owned.categoryID))
            AddQueryOfPack(search, *pack, scores);
    }
    ScoreMap candidates;
    for (const auto& entry : scores.Entries())
        if (entry.score > kSimilarScoreFloor && !collection.IsSubcategoryExistInState(entry.id))
            candidates.Add(entry.id, entry.score);
    return ToPacks(candidates.Ranked(kSimilarScoreFloor, kMaxCollectionCandidates), *catalogue);
}

}  // namespace Utility
