#pragma once
// The catalogue, built once per start from the metadata document: categories in document order,
// every pack of every category in one flat list, promotions, pack groups and new-pack
// announcements. It is responsible for reading the document by the document rules, for choosing
// where a start takes its catalogue from (a fetched text, the stored copy, the built-in copy), and
// for the look-ups by object id, which scan in list order so that the first match wins.
//
// The flat list holds the same pack records as the categories, so run-time state set through one
// is seen through the other; a pack listed under two categories is two records. Nothing but the
// packs' download state and thumbnail marks and the groups' banner marks changes once built.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BackendRow.h"
#include "catalogue/KTBundleItemModel.h"
#include "catalogue/KTCategoryModel.h"
#include "catalogue/KTNewPackModel.h"
#include "catalogue/KTPromotionModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/KTConstants.h"
#include "platform/Json.h"
#include "platform/Result.h"

class KTTextCache;

namespace KTDataModel {

class KTMetaDataModel {
  public:
    // The category whose packs are the free ones; the name is matched exactly.
    static constexpr std::string_view kFreeCategoryName = "Free";
    // The categories that may hold the premium pack, in no particular order.
    static constexpr std::array<std::string_view, 2> kPremiumCategoryIds = {"VSXouwKKfb", "ADwgcO7YcH"};
    // Only packs whose path holds this are picked by the random-picture button.
    static constexpr std::string_view kDailyFreePathMark = "DailyFree";

    // An empty catalogue: what a start has when no copy at all could be read.
    KTMetaDataModel() = default;
    // From a parsed document; isHDDevice chooses the promotions' banner addresses.
    KTMetaDataModel(const platform::Json& document, bool isHDDevice);

    // Text that holds no JSON object is an error (kind Corrupt, or TooLarge).
    static platform::Result<KTMetaDataModel> FromText(std::string_view text, bool isHDDevice);
    // A freshly fetched text: stored as the new cached copy only once it has read as a catalogue,
    // so a damaged download never replaces a good copy.
    static platform::Result<KTMetaDataModel> FromFetchedText(std::string_view text, KTTextCache& cache,
                                                             bool isHDDevice);
    // The same for the text of a row's "metaData" column.
    static platform::Result<KTMetaDataModel> FromRow(const BackendRow& row, KTTextCache& cache,
                                                     bool isHDDevice);
    // The cached copy, else the built-in one (which then becomes the cached copy), else an empty
    // catalogue; every fallback is logged. builtIn is asked only when the cache does not serve.
    static KTMetaDataModel FromLocal(KTTextCache& cache, const std::function<std::string()>& builtIn,
                                     bool isHDDevice);

    KTMetaDataModel(KTMetaDataModel&&) = default;
    KTMetaDataModel& operator=(KTMetaDataModel&&) = default;
    KTMetaDataModel(const KTMetaDataModel&) = delete;
    KTMetaDataModel& operator=(const KTMetaDataModel&) = delete;

    std::shared_ptr<KTSubCategoryModel> GetSubcategoryWithId(std::string_view objectId) const;
    // The pack list of the first category named "Free" (its own list, not a copy), or none.
    KTSubCategoryList* GetFreeSubcategories();
    const KTSubCategoryList* GetFreeSubcategories() const;
    // The first premium pack of the first premium category, in category order, that holds one.
    std::shared_ptr<KTSubCategoryModel> GetPremiumSubcategory() const;
    std::optional<std::string> GetCategoryName(std::string_view categoryId) const;
    KTBundleItemModel* GetBundleItemWithId(std::string_view objectId);
    const KTBundleItemModel* GetBundleItemWithId(std::string_view objectId) const;

    // The packs the random-picture button may pick from, in document order: "Free" packs on a
    // "DailyFree" path, less those of other years that this edition never offered.
    KTSubCategoryList RandomFreeCandidates(
        std::string_view applicationId = KTConstants::APPLICATION_ID) const;
    // One of them, uniformly; none when there is no candidate, which the caller refuses.
    template <std::uniform_random_bit_generator Random>
    std::shared_ptr<KTSubCategoryModel> GetRandomFreeSubcategory(
        Random& random, std::string_view applicationId = KTConstants::APPLICATION_ID) const {
        KTSubCategoryList candidates = RandomFreeCandidates(applicationId);
        if (candidates.empty()) return nullptr;
        std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
        return candidates[pick(random)];
    }

    std::vector<KTCategoryModel> _categoryArray;
    KTSubCategoryList _subCategoryModelList;
    std::vector<KTPromotionModel> _promotionsList;
    std::vector<KTBundleItemModel> _bundleItemsArray;
    std::vector<KTNewPackModel> _offerPacksArray;
};

}  // namespace KTDataModel
