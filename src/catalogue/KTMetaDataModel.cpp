/*
 * Turns the catalogue's JSON text into categories, packs, promotions, bundles and offer packs, and
 * answers look-ups on them. FromRow feeds FromFetchedText, which like FromLocal goes through
 * FromText, so text is parsed and checked before it may be written to the cache. The constructor
 * builds the flat pack list from the categories, and the look-ups then scan these lists from the
 * front. RandomFreeCandidates filters the "Free" packs by their path and by an exclusion table for
 * some editions.
 */
#include "catalogue/KTMetaDataModel.h"

#include <algorithm>
#include <utility>

#include "core/KTTextCache.h"
#include "platform/Log.h"

namespace KTDataModel {

using platform::ErrorKind;
using platform::Json;
using platform::MakeError;
using platform::Result;
namespace js = platform::json;

namespace {

// Daily-free packs of these months were never offered in the edition that names them, so the
// random-picture button must not pick them there.
struct EditionExclusions {
    std::string_view applicationId;
    // Matched as plain substrings of a pack's path, with no month boundary. "2016/2" is
    // unambiguous as a month, but an entry "2016/1" would also drop 2016/10, 2016/11 and 2016/12.
    std::vector<std::string_view> pathParts;
};

const std::vector<EditionExclusions>& Exclusions() {
    static const std::vector<EditionExclusions> table = {
        {"Wm4KxpZq7R", {"2016/6", "2016/2", "2016/3", "2016/4", "2016/5"}},
        {"Rb6TsNq2Lx", {"2017/2"}},
    };
    return table;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

KTMetaDataModel::KTMetaDataModel(const Json& document, bool isHDDevice) {
    const Json& categories = js::List(document, "Categories");
    _categoryArray.reserve(categories.size());
    for (const auto& record : categories) {
        // The reference lasts only for this turn of the loop: without the reserve above, a later
        // emplace_back could move the elements and leave it dangling.
        KTCategoryModel& category = _categoryArray.emplace_back(record);
        const auto& packs = category.GetSubcategoryModels();
        // Appending category by category keeps the flat list in document order, which decides the
        // winner when two packs have the same id.
        _subCategoryModelList.insert(_subCategoryModelList.end(), packs.begin(), packs.end());
    }
    for (const auto& record : js::List(document, "Promotions"))
        _promotionsList.emplace_back(record, isHDDevice);
    for (const auto& record : js::List(document, "BundleItems")) _bundleItemsArray.emplace_back(record);
    for (const auto& record : js::List(document, "OfferPacks")) _offerPacksArray.emplace_back(record);
}

Result<KTMetaDataModel> KTMetaDataModel::FromText(std::string_view text, bool isHDDevice) {
    auto document = js::Parse(text);
    if (!document) return document.error();
    // Valid JSON is not enough: "[1, 2]" parses but is refused here, before the constructor looks
    // up its lists by key.
    if (!document->is_object())
        return MakeError(ErrorKind::Corrupt, "the catalogue text holds no JSON object");
    return KTMetaDataModel(*document, isHDDevice);
}

Result<KTMetaDataModel> KTMetaDataModel::FromFetchedText(std::string_view text, KTTextCache& cache,
                                                         bool isHDDevice) {
    auto model = FromText(text, isHDDevice);
    if (!model) {
        spdlog::error("catalogue: the fetched catalogue does not read ({}); the cached copy is kept",
                      model.message());
        return model;
    }
    // A failed save does not fail the fetch. The model has already been read, so this run uses it
    // and only the stored copy stays behind.
    if (auto saved = cache.Save(text); !saved) {
        spdlog::error("catalogue: could not store the fetched catalogue: {}", saved.message());
    }
    return model;
}

Result<KTMetaDataModel> KTMetaDataModel::FromRow(const BackendRow& row, KTTextCache& cache, bool isHDDevice) {
    auto text = row.Text("metaData");
    // A row whose text cannot be had returns here, before the cache is touched.
    if (!text) return text.error();
    return FromFetchedText(*text, cache, isHDDevice);
}

KTMetaDataModel KTMetaDataModel::FromLocal(KTTextCache& cache, const std::function<std::string()>& builtIn,
                                           bool isHDDevice) {
    if (auto cached = cache.Read()) {
        auto model = FromText(*cached, isHDDevice);
        // The model cannot be copied, so it has to be moved out of the result.
        if (model) return std::move(model).value();
        spdlog::error("catalogue: the cached catalogue does not read ({}); taking the built-in copy",
                      model.message());
    }
    // Calling an empty std::function would throw, so a missing source is replaced by empty text
    // and takes the same path as a built-in copy that does not read.
    std::string text = builtIn ? builtIn() : std::string();
    auto model = FromText(text, isHDDevice);
    if (!model) {
        spdlog::error("catalogue: the built-in catalogue does not read ({}); the catalogue is empty",
                      model.message());
        return KTMetaDataModel();
    }
    // Saved only after the text has read, so that a bad built-in copy is not stored for later
    // starts.
    if (auto saved = cache.Save(text); !saved) {
        spdlog::error("catalogue: could not store the built-in catalogue: {}", saved.message());
    }
    return std::move(model).value();
}

std::shared_ptr<KTSubCategoryModel> KTMetaDataModel::GetSubcategoryWithId(std::string_view objectId) const {
    for (const auto& pack : _subCategoryModelList) {
        if (pack->SubCatId() == objectId) return pack;
    }
    return nullptr;
}

const KTSubCategoryList* KTMetaDataModel::GetFreeSubcategories() const {
    for (const auto& category : _categoryArray) {
        if (category.Name() == kFreeCategoryName) return &category.GetSubcategoryModels();
    }
    return nullptr;
}

KTSubCategoryList* KTMetaDataModel::GetFreeSubcategories() {
    // The const_cast is allowed because this overload runs only on a non-const model; as_const
    // picks the const overload, so that the search exists once.
    return const_cast<KTSubCategoryList*>(std::as_const(*this).GetFreeSubcategories());
}

std::shared_ptr<KTSubCategoryModel> KTMetaDataModel::GetPremiumSubcategory() const {
    for (const auto& category : _categoryArray) {
        bool premiumCategory = std::find(kPremiumCategoryIds.begin(), kPremiumCategoryIds.end(),
                                         category.Id()) != kPremiumCategoryIds.end();
        // The document's category order decides, not the order of the ids in kPremiumCategoryIds.
        // A listed category without a premium pack does not end the search; the next listed one is
        // tried.
        if (!premiumCategory) continue;
        for (const auto& pack : category.GetSubcategoryModels()) {
            if (pack->IsPremiumPack()) return pack;
        }
    }
    return nullptr;
}

// An unknown id gives nullopt, which callers can tell apart from a category whose name is empty.
std::optional<std::string> KTMetaDataModel::GetCategoryName(std::string_view categoryId) const {
    for (const auto& category : _categoryArray) {
        if (category.Id() == categoryId) return category.Name();
    }
    return std::nullopt;
}

// The pointer leads into _bundleItemsArray, so it holds only while the model lives and that vector
// is not changed in size.
const KTBundleItemModel* KTMetaDataModel::GetBundleItemWithId(std::string_view objectId) const {
    for (const auto& bundle : _bundleItemsArray) {
        if (bundle.BundleId() == objectId) return &bundle;
    }
    return nullptr;
}

KTBundleItemModel* KTMetaDataModel::GetBundleItemWithId(std::string_view objectId) {
    return const_cast<KTBundleItemModel*>(std::as_const(*this).GetBundleItemWithId(objectId));
}

KTSubCategoryList KTMetaDataModel::RandomFreeCandidates(std::string_view applicationId) const {
    KTSubCategoryList candidates;
    auto free = std::find_if(_categoryArray.begin(), _categoryArray.end(),
                             [](const KTCategoryModel& c) { return c.Name() == kFreeCategoryName; });
    if (free == _categoryArray.end()) return candidates;

    // Stays null for an edition that the table does not name; then the path mark is the only
    // filter. Otherwise it points into the static table, which outlives the call.
    const std::vector<std::string_view>* excluded = nullptr;
    for (const auto& edition : Exclusions()) {
        if (edition.applicationId == applicationId) excluded = &edition.pathParts;
    }
    const KTSubCategoryList& packs = free->GetSubcategoryModels();
    for (const auto& pack : packs) {
        const std::string& path = pack->DirectoryURL();
        spdlog::debug("~~~{}", path);
        if (!Contains(path, kDailyFreePathMark)) continue;
        // For edition "Wm4KxpZq7R" a path holding "DailyFree" and "2016/3" is dropped here, while
        // one with "2016/7" stays. For "Rb6TsNq2Lx" both of them stay.
        if (excluded && std::any_of(excluded->begin(), excluded->end(),
                                    [&](std::string_view part) { return Contains(path, part); }))
            continue;
        candidates.push_back(pack);
    }
    spdlog::debug("~~~{} free packs, {} of them to pick from", packs.size(), candidates.size());
    return candidates;
}

}  // namespace KTDataModel
