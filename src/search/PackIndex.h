#pragma once
// The catalogue's packs made ready for word scoring: every title lower-cased once, and every tag
// text listed once in sorted order with the packs that carry it, so that the packs whose tags
// begin with a word are found by one binary search instead of a walk over every picture. It is
// responsible for giving exactly the scores of the pack-by-pack rules (pack_score::Score) in the
// same entry order, and for telling when the catalogue it was built from is no longer the one in
// use. It holds the pack records it was built from, so they stay valid while it lives.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/KTCategoryModel.h"
#include "search/PackScore.h"
#include "search/ScoreMap.h"

namespace KTDataModel {
class KTMetaDataModel;
}

class PackIndex {
  public:
    enum class Candidates {
        Shop,           // not daily free, not premium, live; built-in packs too
        Recommendable,  // the same without built-in packs
    };
    struct Scan {
        Candidates candidates = Candidates::Shop;
        TagCase tagCase = TagCase::Lowered;
        bool pictureTags = true;
    };

    explicit PackIndex(const KTDataModel::KTMetaDataModel& catalogue);

    // Whether the catalogue holds exactly the pack records this was built from, in the same
    // order and with as many tags and pictures each: a rebuilt catalogue has new records.
    bool IsFor(const KTDataModel::KTMetaDataModel& catalogue) const;

    // Adds the word's score of every candidate that scored, in catalogue order. The word is
    // lower-cased and not empty.
    void ScoreWord(std::u16string_view word, const Scan& scan, const SearchWeights& weights,
                   ScoreMap& scores) const;

    std::size_t PackCount() const { return packs_.size(); }

  private:
    struct Pack {
        std::shared_ptr<KTDataModel::KTSubCategoryModel> model;
        std::u16string title;  // display title, lower-cased
        bool shop = false;
        bool recommendable = false;
        std::size_t tagCount = 0;
        std::size_t pictureCount = 0;
    };
    // How often one tag text stands among one pack's own tags and among its pictures' tags.
    struct Posting {
        std::uint32_t pack = 0;
        std::uint32_t packTags = 0;
        std::uint32_t pictureTags = 0;
    };
    struct TagText {
        std::u16string text;
        std::vector<Posting> postings;  // in catalogue order
    };
    // Every tag text, sorted, so those that begin with a word stand together.
    using Dictionary = std::vector<TagText>;

    bool Admits(const Pack& pack, Candidates candidates) const;
    // The postings of several texts as those of one, summed where a pack holds more than one.
    static std::vector<Posting> MergePostings(const std::vector<std::vector<Posting>>& postings,
                                              const std::vector<std::uint32_t>& texts);
    static void SortDictionary(Dictionary& dictionary);

    std::vector<Pack> packs_;
    Dictionary stored_;
    Dictionary lowered_;  // empty when it would equal the stored one
    bool loweredIsStored_ = false;
};
