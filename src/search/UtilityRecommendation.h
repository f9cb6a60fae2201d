#pragma once
// Packs that resemble other packs: the catalogue scored against a pack's own words (the words of
// its folder name, then each of its tags taken whole), keeping packs the player does not have yet.
// The similar packs of one pack feed the pack page's end panel and the completion screen; the
// collection candidates feed the recommended list.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/KTCategoryModel.h"
#include "search/ScoreMap.h"

class CatalogueSearch;

namespace Utility {

// A candidate must score above this; one shared tag earns 20, a shared title word 300.
inline constexpr std::int32_t kSimilarScoreFloor = 100;
inline constexpr std::size_t kMaxSimilarPacks = 3;
inline constexpr std::size_t kMaxCollectionCandidates = 50;

// The words against live packs that are neither daily free, premium nor built in, with tags as
// stored; the whole map in entry order, unfiltered. None for an empty word list.
std::optional<ScoreMap> SearchAllSubcategories(CatalogueSearch& search,
                                               const std::vector<std::string>& words);
// The same without the pictures' tags.
std::optional<ScoreMap> SearchAllSubcategoriesForRecommendedForYou(CatalogueSearch& search,
                                                                   const std::vector<std::string>& words);

// Up to 3 packs like this one, best first, never the pack itself nor one the player has. Never
// fails outward: a folder name with no word, or a pack to test with no player record, is sent as
// the diagnostics event and gives an empty list.
KTDataModel::KTSubCategoryList GetSubcategoriesForRecommendation(CatalogueSearch& search,
                                                                 const KTDataModel::KTSubCategoryModel& pack);

// Up to 50 packs like those of the player's collection, best first, none of them the player's.
KTDataModel::KTSubCategoryList GetSubcategoriesForRecommendedForYou(CatalogueSearch& search);

}  // namespace Utility
