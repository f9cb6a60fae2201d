#pragma once
// One pack against one search word: its title by the title matcher, its own tags and then its
// pictures' tags by prefix. The rules every scorer shares live here; the scorers differ only in
// how tags are compared (lower-cased or as stored) and in which packs they look at.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class KTConfigurationModel;

namespace KTDataModel {
class KTSubCategoryModel;
}

// The configured weights, read once per query.
struct SearchWeights {
    std::int32_t title = 300;     // a whole title word
    std::int32_t packTag = 20;    // a pack tag equal to the word
    std::int32_t pictureTag = 4;  // a picture tag equal to the word
    static SearchWeights From(const KTConfigurationModel* configuration);
};

enum class TagCase {
    Lowered,   // the tag lower-cased begins with the word
    AsStored,  // the tag as the catalogue holds it begins with the word
};

namespace pack_score {

// Tags that say how a picture may be used, not what it shows; matched exactly as stored, so
// "Royalty Free" is an ordinary tag.
inline constexpr std::array<std::string_view, 3> kIgnoredTags = {"free photos", "free images",
                                                                 "royalty free"};
bool IsIgnoredTag(std::string_view tag);

// The display title lower-cased, as 16-bit units. The game's case mapping ignores the locale, so
// the device's lower-casing and the invariant one are the same here.
std::u16string LoweredTitle(const KTDataModel::KTSubCategoryModel& pack);

// The pack's score for the word, or none when neither the title scored nor a tag began with the
// word (a tag hit counts even when it earns 0). The word is lower-cased and not empty.
std::optional<std::int32_t> Score(const KTDataModel::KTSubCategoryModel& pack, std::u16string_view word,
                                  TagCase tagCase, bool pictureTags, const SearchWeights& weights);

}  // namespace pack_score
