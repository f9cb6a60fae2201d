#pragma once
// The theme art of the shop's Recommended row, chosen from the categories of the recommended
// packs: the row shows "RecommendedBG/" + theme + ".png".
#include <optional>
#include <string_view>

#include "catalogue/KTCategoryModel.h"

namespace recommendation_theme {

// The theme of a category object id, or none for a category that has no art of its own.
std::optional<std::string_view> ThemeOfCategory(std::string_view categoryId);

// The theme most of the packs map to, the first counted among equal counts; none when no pack
// maps to a theme.
std::optional<std::string_view> ThemeOf(const KTDataModel::KTSubCategoryList& packs);

}  // namespace recommendation_theme
