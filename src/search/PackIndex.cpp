#include "search/PackIndex.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "catalogue/KTMetaDataModel.h"
#include "core/KTConstants.h"
#include "platform/Unicode.h"
#include "platform/Utf16.h"
#include "search/ScoreArithmetic.h"
#include "search/StringSearcher.h"

namespace {

// One tag of a pack: the number of its text, and whether the pack itself or a picture holds it.
struct Occurrence {
    std::uint32_t text = 0;
    bool picture = false;
    auto operator<=>(const Occurrence&) const = default;
};

}  // namespace

PackIndex::PackIndex(const KTDataModel::KTMetaDataModel& catalogue) {
    packs_.reserve(catalogue._subCategoryModelList.size());
    for (const auto& model : catalogue._subCategoryModelList) {
        Pack pack;
        pack.model = model;
        if (model) {
            pack.title = pack_score::LoweredTitle(*model);
            pack.shop = !model->IsDailyfreeImage() && !model->IsPremiumPack() &&
                        model->PublishStatus() == KTConstants::SUBCATEGORY_LIVE;
            pack.recommendable = pack.shop && !model->IsLocal();
            pack.tagCount = model->GetSubCategoryTags().size();
            pack.pictureCount = model->GetImageModels().size();
        }
        packs_.push_back(std::move(pack));
    }
    stored_ = BuildDictionary(packs_, TagCase::AsStored);
    lowered_ = BuildDictionary(packs_, TagCase::Lowered);
}

PackIndex::Dictionary PackIndex::BuildDictionary(const std::vector<Pack>& packs, TagCase tagCase) {
    // Tag texts repeat across thousands of pictures: each distinct text is lower-cased and
    // converted once, and an occurrence costs one look-up.
    std::unordered_map<std::string_view, std::uint32_t> storedNumbers;
    std::vector<std::string_view> storedTexts;
    std::vector<std::vector<Occurrence>> occurrences(packs.size());
    for (std::size_t p = 0; p < packs.size(); ++p) {
        if (!packs[p].model) continue;
        auto add = [&](const std::vector<std::string>& tags, bool picture) {
            for (const std::string& tag : tags) {
                if (pack_score::IsIgnoredTag(tag)) continue;
                auto [it, made] =
                    storedNumbers.try_emplace(tag, static_cast<std::uint32_t>(storedTexts.size()));
                if (made) storedTexts.push_back(tag);
                occurrences[p].push_back({it->second, picture});
            }
        };
        add(packs[p].model->GetSubCategoryTags(), false);
        for (const auto& image : packs[p].model->GetImageModels()) add(image.GetImageTags(), true);
    }

    // Texts equal once lower-cased share one entry of the lower-cased dictionary.
    std::vector<std::uint32_t> entryOf(storedTexts.size());
    std::vector<std::string> entryTexts;
    std::unordered_map<std::string, std::uint32_t> entryNumbers;
    for (std::size_t i = 0; i < storedTexts.size(); ++i) {
        std::string text = tagCase == TagCase::Lowered ? platform::text::ToLower(storedTexts[i])
                                                       : std::string(storedTexts[i]);
        auto [it, made] = entryNumbers.try_emplace(text, static_cast<std::uint32_t>(entryTexts.size()));
        if (made) entryTexts.push_back(std::move(text));
        entryOf[i] = it->second;
    }

    Dictionary entries(entryTexts.size());
    for (std::size_t i = 0; i < entryTexts.size(); ++i)
        entries[i].text = platform::text::ToUtf16(entryTexts[i]);
    for (std::size_t p = 0; p < packs.size(); ++p) {
        std::vector<Occurrence>& list = occurrences[p];
        for (Occurrence& o : list) o.text = entryOf[o.text];
        std::sort(list.begin(), list.end());
        for (std::size_t i = 0; i < list.size();) {
            Posting posting{static_cast<std::uint32_t>(p), 0, 0};
            const std::uint32_t text = list[i].text;
            for (; i < list.size() && list[i].text == text; ++i)
                ++(list[i].picture ? posting.pictureTags : posting.packTags);
            entries[text].postings.push_back(posting);
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const TagText& a, const TagText& b) { return a.text < b.text; });
    return entries;
}

bool PackIndex::IsFor(const KTDataModel::KTMetaDataModel& catalogue) const {
    const auto& list = catalogue._subCategoryModelList;
    if (list.size() != packs_.size()) return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Pack& pack = packs_[i];
        if (list[i] != pack.model) return false;
        if (pack.model && (pack.model->GetSubCategoryTags().size() != pack.tagCount ||
                           pack.model->GetImageModels().size() != pack.pictureCount))
            return false;
    }
    return true;
}

bool PackIndex::Admits(const Pack& pack, Candidates candidates) const {
    return candidates == Candidates::Shop ? pack.shop : pack.recommendable;
}

void PackIndex::ScoreWord(std::u16string_view word, const Scan& scan, const SearchWeights& weights,
                          ScoreMap& scores) const {
    if (word.empty()) return;
    std::vector<std::int32_t> points(packs_.size(), 0);
    std::vector<bool> scored(packs_.size(), false);

    const std::vector<std::int32_t> table = StringSearcher::computePrefixFunction(word);
    for (std::size_t p = 0; p < packs_.size(); ++p) {
        if (!Admits(packs_[p], scan.candidates)) continue;
        std::int32_t title = StringSearcher::ScoreWithTable(word, table, packs_[p].title, weights.title);
        if (title == 0) continue;  // a title that does not score makes no entry
        points[p] = title;
        scored[p] = true;
    }

    const Dictionary& dictionary = scan.tagCase == TagCase::Lowered ? lowered_ : stored_;
    auto it = std::lower_bound(
        dictionary.begin(), dictionary.end(), word,
        [](const TagText& entry, std::u16string_view w) { return std::u16string_view(entry.text) < w; });
    for (; it != dictionary.end() && std::u16string_view(it->text).starts_with(word); ++it) {
        const std::int32_t packPoints = search_math::TagPoints(weights.packTag, word.size(), it->text.size());
        const std::int32_t picturePoints =
            search_math::TagPoints(weights.pictureTag, word.size(), it->text.size());
        for (const Posting& posting : it->postings) {
            if (!Admits(packs_[posting.pack], scan.candidates)) continue;
            const std::uint32_t pictures = scan.pictureTags ? posting.pictureTags : 0;
            if (posting.packTags == 0 && pictures == 0) continue;
            std::int32_t& sum = points[posting.pack];
            sum = search_math::WrappingAdd(sum, search_math::WrappingMultiply(packPoints, posting.packTags));
            sum = search_math::WrappingAdd(sum, search_math::WrappingMultiply(picturePoints, pictures));
            scored[posting.pack] = true;  // a tag hit makes the entry even when it earns nothing
        }
    }

    for (std::size_t p = 0; p < packs_.size(); ++p)
        if (scored[p]) scores.Add(packs_[p].model->SubCatId(), points[p]);
}
