/*
 * Scores one pack for one word by gathering title points, pack tag points and picture tag points
 * in a single sum. The title sets the starting value and each tag list adds to it. PackIndex uses
 * the same ignored-tag test and title lower-casing, so a change to either reaches both ways of
 * scoring.
 */
#include "search/PackScore.h"

#include <algorithm>

#include "catalogue/KTSubCategoryModel.h"
#include "core/KTConfigurationModel.h"
#include "platform/Unicode.h"
#include "platform/Utf16.h"
#include "search/ScoreArithmetic.h"
#include "search/StringSearcher.h"

SearchWeights SearchWeights::From(const KTConfigurationModel* configuration) {
    if (!configuration) return {};
    // The values are matched by position, so their order must follow the fields of SearchWeights.
    return {configuration->_weightOfKeywordExistInSubcategoryNameAsWord,
            configuration->_weightOfKeywordExistInSubcategoryTags,
            configuration->_weightOfKeywordExistInImageTags};
}

namespace pack_score {

namespace {

// Adds the points of every tag of the list that begins with the word; true when one did.
bool ScoreTags(const std::vector<std::string>& tags, std::u16string_view word, TagCase tagCase,
               std::int32_t weight, std::int32_t& score) {
    bool hit = false;
    for (const std::string& tag : tags) {
        if (IsIgnoredTag(tag)) continue;
        std::u16string text =
            platform::text::ToUtf16(tagCase == TagCase::Lowered ? platform::text::ToLower(tag) : tag);
        if (!std::u16string_view(text).starts_with(word)) continue;
        hit = true;
        // Both lengths are in 16-bit units, as in PackIndex; UTF-8 byte counts would give other
        // points for accented letters.
        score = search_math::WrappingAdd(score, search_math::TagPoints(weight, word.size(), text.size()));
    }
    return hit;
}

}  // namespace

bool IsIgnoredTag(std::string_view tag) {
    return std::find(kIgnoredTags.begin(), kIgnoredTags.end(), tag) != kIgnoredTags.end();
}

std::u16string LoweredTitle(const KTDataModel::KTSubCategoryModel& pack) {
    return platform::text::ToUtf16(platform::text::ToLower(pack.SubCatDisplayName()));
}

std::optional<std::int32_t> Score(const KTDataModel::KTSubCategoryModel& pack, std::u16string_view word,
                                  TagCase tagCase, bool pictureTags, const SearchWeights& weights) {
    std::int32_t score = StringSearcher::kmp_search(word, LoweredTitle(pack), weights.title);
    // The sum holds only the title's points at this moment, so this test must come before the tags
    // are added.
    bool scored = score != 0;
    // The non-short-circuiting |= matters: a logical or would skip the remaining lists after the
    // first hit and lose their points.
    scored |= ScoreTags(pack.GetSubCategoryTags(), word, tagCase, weights.packTag, score);
    if (pictureTags) {
        for (const auto& image : pack.GetImageModels())
            scored |= ScoreTags(image.GetImageTags(), word, tagCase, weights.pictureTag, score);
    }
    if (!scored) return std::nullopt;
    return score;
}

}  // namespace pack_score
