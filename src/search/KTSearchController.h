#pragma once
// The shop's word search: typed text becomes search words, every candidate pack is scored by its
// title and tags, and the best packs, or the no-results message, go to the shop's results row.
// Two scorers: the whole catalogue, or on the MY PACKS tab the player's own packs and the built-in
// ones. It keeps nothing between queries; each one scores afresh against the current catalogue,
// pack list and weights. The shop scene's component holds one and forwards the field's text.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/KTCategoryModel.h"
#include "search/ScoreMap.h"

class CatalogueSearch;

// What the search asks of the shop screen that shows its results.
class SearchResultsView {
  public:
    virtual ~SearchResultsView() = default;
    // The MY PACKS tab is the one shown.
    virtual bool IsOwnedPressed() const = 0;
    virtual void ClearSearchCategory(bool animated) = 0;
    virtual void NoResultsFoundForSearch(const std::string& text) = 0;
    // The found packs, best first; the shop shows the live ones.
    virtual void CreateSpaceForSearchCategory(const KTDataModel::KTSubCategoryList& packs) = 0;
};

class KTSearchController {
  public:
    // A pack stays in the result when its total is above this, and the row holds at most 20.
    static constexpr std::int32_t kResultScoreFloor = 10;
    static constexpr std::size_t kMaxResults = 20;

    // searchedForKeywords: the analytics event with the text as typed and the number of packs.
    KTSearchController(CatalogueSearch& search, SearchResultsView& shop,
                       std::function<void(const std::string&, int)> searchedForKeywords = {});

    // Empty text clears the results row; any other text runs a query.
    void Search(std::string_view text);
    void CreateSearchQuery(std::string_view toSearch);

    // Ranked results, best first, or none for an empty word list.
    std::optional<ScoreMap> SearchAllSubcategories(const std::vector<std::string>& words);
    std::optional<ScoreMap> SearchOwnedSubcategories(const std::vector<std::string>& words);

  private:
    CatalogueSearch& search_;
    SearchResultsView& shop_;
    std::function<void(const std::string&, int)> searchedForKeywords_;
};
