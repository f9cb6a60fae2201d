/*
 * Turns typed text into a ranked list of packs and hands it to the shop view. The tab being shown
 * picks one of two scorers: one hands the words to CatalogueSearch with a fixed scan setting, the
 * other gathers the player's packs and scores each directly. Both rank with the same floor and
 * limit, so the rest of the query treats their results alike. The ranked ids are turned back into
 * pack records only at the end, after the callback has been told the count.
 */
#include "search/KTSearchController.h"

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTUserModel.h"
#include "core/KTConstants.h"
#include "platform/Utf16.h"
#include "search/CatalogueSearch.h"
#include "search/PackScore.h"
#include "search/UtilitySearchWords.h"

namespace {

// Tags are compared lower-cased here, while the MY PACKS scorer compares them as stored. The word
// "cat" therefore finds a tag "Cat" through this scan but not on that tab.
const PackIndex::Scan kShopScan{PackIndex::Candidates::Shop, TagCase::Lowered, true};

bool IsOwnedTabBuiltIn(const KTDataModel::KTSubCategoryModel& pack) {
    return pack.IsLocal() && !pack.IsDailyfreeImage() && !pack.IsPremiumPack() &&
           pack.PublishStatus() == KTConstants::SUBCATEGORY_LIVE;
}

}  // namespace

KTSearchController::KTSearchController(CatalogueSearch& search, SearchResultsView& shop,
                                       std::function<void(const std::string&, int)> searchedForKeywords)
    : search_(search), shop_(shop), searchedForKeywords_(std::move(searchedForKeywords)) {}

void KTSearchController::Search(std::string_view text) {
    if (text.empty()) {
        shop_.ClearSearchCategory(false);
        return;
    }
    CreateSearchQuery(text);
}

void KTSearchController::CreateSearchQuery(std::string_view toSearch) {
    const std::string typed(toSearch);
    const std::vector<std::string> words = Utility::GetSearchArray(typed);
    std::optional<ScoreMap> result =
        shop_.IsOwnedPressed() ? SearchOwnedSubcategories(words) : SearchAllSubcategories(words);
    // No result and an empty result end the same way: the callback gets 0 and the view gets the
    // typed text.
    if (!result || result->empty()) {
        if (searchedForKeywords_) searchedForKeywords_(typed, 0);
        shop_.NoResultsFoundForSearch(typed);
        return;
    }
    // The count is taken before the ids are resolved, so it can be higher than the number of packs
    // handed to the view.
    if (searchedForKeywords_) searchedForKeywords_(typed, static_cast<int>(result->size()));

    KTDataModel::KTSubCategoryList packs;
    if (const auto* catalogue = search_.Catalogue()) {
        // Walking the ranked entries in order keeps the packs best first; an id the catalogue does
        // not resolve is left out without a gap.
        for (const auto& entry : result->Entries())
            if (auto pack = catalogue->GetSubcategoryWithId(entry.id)) packs.push_back(std::move(pack));
    }
    shop_.CreateSpaceForSearchCategory(packs);
}

std::optional<ScoreMap> KTSearchController::SearchAllSubcategories(const std::vector<std::string>& words) {
    std::optional<ScoreMap> scores = search_.ScoreWords(words, kShopScan);
    if (!scores) return std::nullopt;
    return scores->Ranked(kResultScoreFloor, kMaxResults);
}

std::optional<ScoreMap> KTSearchController::SearchOwnedSubcategories(const std::vector<std::string>& words) {
    if (words.empty()) return std::nullopt;
    ScoreMap scores;
    const KTDataModel::KTMetaDataModel* catalogue = search_.Catalogue();
    if (!catalogue) return scores;

    // The player's packs in the order they were got, with no test of their state; then the
    // built-in packs, which the player has without getting them. A built-in pack that is also in
    // the pack list is scored twice and keeps both sums.
    KTDataModel::KTSubCategoryList candidates;
    if (const KTDataModel::KTUserModel* player = search_.Player()) {
        for (const auto& owned : player->UserStateModel().PurchaseState())
            if (auto pack = catalogue->GetSubcategoryWithId(owned.categoryID))
                candidates.push_back(std::move(pack));
    }
    for (const auto& pack : catalogue->_subCategoryModelList)
        if (pack && IsOwnedTabBuiltIn(*pack)) candidates.push_back(pack);

    const SearchWeights weights = search_.Weights();
    for (const std::string& word : words) {
        if (word.empty()) continue;
        const std::u16string unit = platform::text::ToUtf16(word);
        for (const auto& pack : candidates) {
            // Words are alternatives: a pack needs no hit for each of them, only a total above the
            // floor. With the default weights, two picture tags equal to the word give 4 + 4 = 8
            // and the pack drops out; three give 12 and it stays.
            if (auto points = pack_score::Score(*pack, unit, TagCase::AsStored, true, weights))
                scores.Add(pack->SubCatId(), *points);
        }
    }
    return scores.Ranked(kResultScoreFloor, kMaxResults);
}
