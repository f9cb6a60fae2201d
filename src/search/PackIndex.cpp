/*
 * Builds a dictionary from tag text to the packs that carry it, and scores a word against all
 * packs in one pass. The constructor numbers the distinct tag texts, counts them pack by pack, and
 * sorts them into a stored and, where needed, a lower-cased dictionary. ScoreWord matches titles
 * one by one, then reads the tag hits from one contiguous run of the chosen dictionary. Postings
 * name packs by their position in the catalogue list, and IsFor relies on the same positions to
 * tell whether the index still fits.
 */
#include "search/PackIndex.h"

#include <algorithm>
#include <unordered_map>

#include "catalogue/KTMetaDataModel.h"
#include "core/KTConstants.h"
#include "platform/Unicode.h"
#include "platform/Utf16.h"
#include "search/ScoreArithmetic.h"
#include "search/StringSearcher.h"

PackIndex::PackIndex(const KTDataModel::KTMetaDataModel& catalogue) {
    packs_.reserve(catalogue._subCategoryModelList.size());
    for (const auto& model : catalogue._subCategoryModelList) {
        Pack pack;
        pack.model = model;
        // A null record keeps its place with both flags false, so positions still match the
        // catalogue's and Admits turns it down before its model is used.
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

    // Tag texts repeat across thousands of pictures: each distinct text is numbered once, by a
    // look-up that copies nothing, and a pack's occurrences are counted per number.
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    // These views, like the keys of the map, point at the tag strings in the pack records. Those
    // strings must stay in place until the UTF-16 copies are made further down.
    std::vector<std::string_view> texts;
    std::vector<std::vector<Posting>> postings;  // per text number, in catalogue order
    // One scratch slot per text serves all packs in turn. The touched list names the slots in use,
    // so finishing a pack costs as much as its own distinct tags, not the whole dictionary.
    std::vector<Posting> counts;                 // the current pack's, per text number
    std::vector<std::uint32_t> touched;          // the text numbers the current pack holds
    for (std::size_t p = 0; p < packs_.size(); ++p) {
        if (!packs_[p].model) continue;
        touched.clear();
        auto count = [&](const std::vector<std::string>& tags, bool picture) {
            for (const std::string& tag : tags) {
                if (pack_score::IsIgnoredTag(tag)) continue;
                auto [it, made] = numbers.try_emplace(tag, static_cast<std::uint32_t>(texts.size()));
                if (made) {
                    texts.push_back(tag);
                    postings.emplace_back();
                    counts.emplace_back();
                }
                Posting& c = counts[it->second];
                // Both counts at zero mean the first occurrence in this pack. The test has to come
                // before the increment, or the text would never be listed and its posting would be
                // lost.
                if (c.packTags == 0 && c.pictureTags == 0) touched.push_back(it->second);
                ++(picture ? c.pictureTags : c.packTags);
            }
        };
        count(packs_[p].model->GetSubCategoryTags(), false);
        for (const auto& image : packs_[p].model->GetImageModels()) count(image.GetImageTags(), true);
        // A tag held once by pack 5 itself and by three of its pictures becomes the single posting
        // {5, 1, 3}. Clearing the slot keeps these counts from running into the next pack, and the
        // outer loop's order leaves each posting list sorted by pack.
        for (std::uint32_t text : touched) {
            Posting& c = counts[text];
            postings[text].push_back({static_cast<std::uint32_t>(p), c.packTags, c.pictureTags});
            c = {};
        }
    }

    // Texts equal once lower-cased share one entry, their postings added pack by pack. Tags are
    // mostly small letters already; then the stored dictionary serves for both.
    std::unordered_map<std::string, std::uint32_t> loweredNumbers;
    std::vector<std::string> loweredTexts;
    std::vector<std::vector<std::uint32_t>> sources;  // per lower-cased entry, its stored texts
    bool changed = false;
    for (std::uint32_t i = 0; i < texts.size(); ++i) {
        std::string text = platform::text::ToLower(texts[i]);
        changed |= text != texts[i];
        auto [it, made] = loweredNumbers.try_emplace(text, static_cast<std::uint32_t>(loweredTexts.size()));
        if (made) {
            loweredTexts.push_back(std::move(text));
            sources.emplace_back();
        }
        // With "Cat" and "cat" both stored, the entry "cat" lists both text numbers here, and
        // their postings are merged below.
        sources[it->second].push_back(i);
    }
    loweredIsStored_ = !changed;
    if (changed) {
        lowered_.resize(loweredTexts.size());
        for (std::size_t k = 0; k < loweredTexts.size(); ++k) {
            lowered_[k].text = platform::text::ToUtf16(loweredTexts[k]);
            lowered_[k].postings = MergePostings(postings, sources[k]);
        }
        SortDictionary(lowered_);
    }

    stored_.resize(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        stored_[i].text = platform::text::ToUtf16(texts[i]);
        // The postings are moved away here, so the lower-cased dictionary, which copies from them,
        // has to be built first.
        stored_[i].postings = std::move(postings[i]);
    }
    SortDictionary(stored_);
}

std::vector<PackIndex::Posting> PackIndex::MergePostings(const std::vector<std::vector<Posting>>& postings,
                                                         const std::vector<std::uint32_t>& texts) {
    // The postings of a single text already hold each pack once and in order, so a copy is enough.
    if (texts.size() == 1) return postings[texts[0]];
    std::vector<Posting> all;
    for (std::uint32_t text : texts) all.insert(all.end(), postings[text].begin(), postings[text].end());
    // Sorting brings the postings of one pack next to each other, so the loop below need only look
    // at the last merged one. For example, {3, 1, 0} from "Cat" and {3, 0, 2} from "cat" become
    // {3, 1, 2}.
    std::stable_sort(all.begin(), all.end(),
                     [](const Posting& a, const Posting& b) { return a.pack < b.pack; });
    std::vector<Posting> merged;
    for (const Posting& posting : all) {
        if (!merged.empty() && merged.back().pack == posting.pack) {
            merged.back().packTags += posting.packTags;
            merged.back().pictureTags += posting.pictureTags;
        } else {
            merged.push_back(posting);
        }
    }
    return merged;
}

void PackIndex::SortDictionary(Dictionary& dictionary) {
    // The binary search in ScoreWord depends on this order, which compares 16-bit units; both must
    // change together.
    std::sort(dictionary.begin(), dictionary.end(),
              [](const TagText& a, const TagText& b) { return a.text < b.text; });
}

bool PackIndex::IsFor(const KTDataModel::KTMetaDataModel& catalogue) const {
    const auto& list = catalogue._subCategoryModelList;
    if (list.size() != packs_.size()) return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Pack& pack = packs_[i];
        // Comparing addresses is enough to tell records apart: the index shares ownership of its
        // own, so a new record cannot take the address of one it still holds.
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
    // Kept apart from the points because a pack with a tag hit and a sum of 0 must still get an
    // entry.
    std::vector<bool> scored(packs_.size(), false);

    // The table depends on the word alone, so it is computed once and reused for each title.
    const std::vector<std::int32_t> table = StringSearcher::computePrefixFunction(word);
    for (std::size_t p = 0; p < packs_.size(); ++p) {
        if (!Admits(packs_[p], scan.candidates)) continue;
        std::int32_t title = StringSearcher::ScoreWithTable(word, table, packs_[p].title, weights.title);
        if (title == 0) continue;  // a title that does not score makes no entry
        points[p] = title;
        scored[p] = true;
    }

    const Dictionary& dictionary = scan.tagCase == TagCase::Lowered && !loweredIsStored_ ? lowered_ : stored_;
    // A text that begins with the word never sorts before it, so the search lands on the first
    // match. Among "car", "cat", "cats" and "dog", the word "cat" starts at "cat" and the run ends
    // at "dog".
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
            // When picture tags are left out of the scan, a posting that has only those must not
            // create an entry.
            if (posting.packTags == 0 && pictures == 0) continue;
            std::int32_t& sum = points[posting.pack];
            // Multiplying by the count gives what adding the points once per occurrence would,
            // even when the sum wraps, which keeps the total equal to that of pack_score::Score.
            // At 20 points for a pack tag held twice and 4 for a picture tag held three times, the
            // pack gains 40 + 12 = 52.
            sum = search_math::WrappingAdd(sum, search_math::WrappingMultiply(packPoints, posting.packTags));
            sum = search_math::WrappingAdd(sum, search_math::WrappingMultiply(picturePoints, pictures));
            scored[posting.pack] = true;  // a tag hit makes the entry even when it earns nothing
        }
    }

    // Entries are added only now, in catalogue order, because the hits above arrive in the order
    // of the tag texts.
    for (std::size_t p = 0; p < packs_.size(); ++p)
        if (scored[p]) scores.Add(packs_[p].model->SubCatId(), points[p]);
}
