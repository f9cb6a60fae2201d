/*
 * Turns a pack list into one art theme by majority vote over a fixed table of category ids.
 * ThemeOf passes each pack's category through ThemeOfCategory, tallies the themes that come back
 * and returns the leader. The views handed out point at the table's string literals, so they stay
 * valid for the whole run.
 */
#include "search/RecommendationTheme.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "catalogue/KTSubCategoryModel.h"

namespace recommendation_theme {

namespace {

using ThemeRow = std::pair<std::string_view, std::string_view>;

// The categories the art was drawn for, by their object ids in the catalogue.
constexpr std::array<ThemeRow, 11> kThemes = {{
    {"pFcgI14nWt", "nature"},
    {"RthZCTqS9e", "nature"},
    {"6s7BrPVOFD", "nature"},
    {"3O7PC8E8aB", "event"},
    {"ihT8CElQkM", "event"},
    {"MPaUk9Obeu", "art"},
    {"hCU7k9uyNH", "world"},
    {"ukYVEujBFH", "animal"},
    {"xMNx1A4CEb", "architecture"},
    {"mnb0x7U8ou", "food"},
    {"h5rTmhXb44", "treasure"},
}};

}  // namespace

std::optional<std::string_view> ThemeOfCategory(std::string_view categoryId) {
    auto it = std::find_if(kThemes.begin(), kThemes.end(),
                           [&](const ThemeRow& row) { return row.first == categoryId; });
    if (it == kThemes.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string_view> ThemeOf(const KTDataModel::KTSubCategoryList& packs) {
    // Themes in the order first counted, so that a tie goes to the earlier one.
    std::vector<std::pair<std::string_view, int>> counts;
    for (const auto& pack : packs) {
        if (!pack) continue;
        auto theme = ThemeOfCategory(pack->_categoryId);
        if (!theme) continue;
        // Votes are tallied by theme, not by category: one pack from each of the three nature
        // categories and two from the art category give nature 3, art 2.
        auto it =
            std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == *theme; });
        if (it == counts.end())
            counts.emplace_back(*theme, 1);
        else
            ++it->second;
    }
    if (counts.empty()) return std::nullopt;
    auto best = counts.begin();
    // The comparison must stay strict: with event 2, then food 2, a ">=" would move best on to
    // food.
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > best->second) best = it;
    return best->first;
}

}  // namespace recommendation_theme
