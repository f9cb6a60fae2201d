/*
 * Gathers rows from several backend tables into maps and lists, joins them into a tree of
 * categories, packs and pictures, and turns that, with promotions and pack groups, into one JSON
 * text that is saved to disk. Run drives two phases: ReadCatalogue awaits the fetch steps one by
 * one and assembles the text, then Complete writes it. The steps hand data on through member
 * containers, so their order matters. A step reports a failure with Stop and returns normally,
 * which is why callers test Stopped after each await.
 */
#include "devtools/KTMetaPostNew1.h"

#include <algorithm>

#include "catalogue/KTPackItemModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/UtilityStorage.h"
#include "devtools/CatalogueTables.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace devtools {

using namespace KTDataModel;
using platform::Json;
using platform::backend::ParseObject;
using platform::backend::ParseQuery;
namespace column = tables::column;

namespace {

// The document is kept readable: one member a line, indented with tabs.
constexpr int kDocumentIndent = 1;
// With an indent of 1 this gives one tab per nesting level, so a member three levels deep starts
// after three tabs.
constexpr char kDocumentIndentChar = '\t';

}  // namespace

engine::Routine KTMetaPostNew1::Run() {
    spdlog::info("{}", world().time().realtime);
    co_await seconds(kInitDelaySeconds);
    init();
    auto reading = ReadCatalogue();
    co_await reading;
    if (Stopped()) co_return;
    auto writing = Complete();
    co_await writing;
}

void KTMetaPostNew1::PostMetaOnServer(std::string metaJson) {
    metString = std::move(metaJson);
    _isDataFetched = true;
}

void KTMetaPostNew1::init() {
    CatArray.clear();
}

engine::Routine KTMetaPostNew1::ReadCatalogue() {
    spdlog::info("publishing the catalogue of application {}", applicationId);
    // Each step joins what the ones before it read, so they run strictly in this order.
    using Step = engine::Routine (KTMetaPostNew1::*)();
    // GetCategories needs the category links, GetSubcategoryAppCategory needs CatArray and the
    // pack rows, and GetAllPackItems needs the picture rows and the packs already hung under their
    // categories. Moving a step ahead of its source would make its lookups miss.
    for (Step step : {&KTMetaPostNew1::GetAppCategory, &KTMetaPostNew1::GetCategories,
                      &KTMetaPostNew1::GetSubcategories, &KTMetaPostNew1::GetSubcategoryAppCategory,
                      &KTMetaPostNew1::GetAllImages, &KTMetaPostNew1::GetAllPackItems,
                      &KTMetaPostNew1::FetchPromotions, &KTMetaPostNew1::FetchInAppBundles}) {
        auto running = (this->*step)();
        co_await running;
        // A stopped step still returns to this loop, so without this test the next step would run
        // on partial data.
        if (Stopped()) co_return;
    }
    DataFetchingComplete();
}

// The filter compares against a reference to the Application row, not a bare id text. The caller
// names the column because the category links use a different column constant from the promotions
// and pack groups.
ParseQuery KTMetaPostNew1::ForThisApplication(std::string_view table, std::string_view column) const {
    auto query = ParseQuery(std::string(table));
    query.WhereEqualTo(std::string(column), Reference(tables::kApplication, applicationId));
    return query;
}

// Returns false after stopping the run, and the calling step must then return at once.
bool KTMetaPostNew1::Keep(RowMap& map, const ParseObject& row) {
    auto record = RecordRow(row);
    // emplace leaves the map unchanged and gives false in second when the id is present. The
    // shared pointer is copied into the map, so record can still supply the id for the message.
    if (!map.emplace(record->ObjectId(), record).second) {
        Stop("Exception found : " + row.ClassName() + " row " + record->ObjectId() +
             " was read twice; the table changed while it was read, so the run stops");
        return false;
    }
    return true;
}

engine::Routine KTMetaPostNew1::GetAppCategory() {
    std::vector<ParseObject> rows;
    auto reading = ReadAllRows(ForThisApplication(tables::kApplicationCategory, column::kAppObjectId),
                               "GetAppCategories  : Faulted", "GetAppCategories  : Faulted", &rows);
    co_await reading;
    if (Stopped()) co_return;
    // Catches repeated ids and holds the records while the models are built; the links themselves
    // live on in parseAppCatArray.
    RowMap seen;
    for (const auto& row : rows) {
        if (!Keep(seen, row)) co_return;
        auto link = KTAppCategoryModel::FromRow(*seen[row.ObjectId()]);
        if (!link) {
            Stop("GetAppCategories  : " + link.message());
            co_return;
        }
        parseAppCatArray.push_back(std::move(*link));
    }
    spdlog::info("Application_Category Fetch Complete : Done {}", parseAppCatArray.size());
}

engine::Routine KTMetaPostNew1::GetCategories() {
    std::vector<ParseObject> rows;
    auto reading = ReadAllRows(ParseQuery(std::string(tables::kCategory)), "GetCategories  : Faulted",
                               "GetCategories  : Faulted", &rows);
    co_await reading;
    if (Stopped()) co_return;
    RowMap categories;
    for (const auto& row : rows)
        if (!Keep(categories, row)) co_return;

    // The walk goes over links, not categories: a category that no link names is left out, and one
    // named by two links appears twice, each time built with its own link.
    for (const auto& link : parseAppCatArray) {
        auto found = categories.find(link.CategoryId());
        if (found == categories.end()) {
            Stop("category link " + link.Id() + " names the category " + link.CategoryId() +
                 ", which is not in the Category table");
            co_return;
        }
        auto category = KTCategoryModel::FromRow(*found->second, link);
        if (!category) {
            Stop("GetCategories  : " + category.message());
            co_return;
        }
        CatArray.push_back(std::move(*category));
    }
    // Equal orders keep the order the links were read in.
    std::stable_sort(CatArray.begin(), CatArray.end(),
                     [](const KTCategoryModel& a, const KTCategoryModel& b) { return a < b; });
    spdlog::info("Category etch Complete : Done");
}

engine::Routine KTMetaPostNew1::GetSubcategories() {
    std::vector<ParseObject> rows;
    auto reading = ReadAllRows(ParseQuery(std::string(tables::kSubCategory)), "GetSubCategories  : Faulted",
                               "GetSubCategories  : Faulted", &rows);
    co_await reading;
    if (Stopped()) co_return;
    // Packs stay as rows here because KTSubCategoryModel is built from a row together with a pack
    // link, and those links are read in the next step.
    for (const auto& row : rows)
        if (!Keep(parseSubCategoryArray, row)) co_return;
    spdlog::info("Subcategory Fetch Complete : Done");
}

engine::Routine KTMetaPostNew1::GetSubcategoryAppCategory() {
    std::vector<ParseObject> rows;
    auto step14 =
        ReadAllRows(ParseQuery(std::string(tables::kPackLink)), "SubcategoryAppCategory Fetch Error",
                    "SubcategoryAppCategory Fetch Error", &rows);
    co_await step14;
    if (Stopped()) co_return;
    RowMap seen;
    for (const auto& row : rows) {
        if (!Keep(seen, row)) co_return;
        auto link = KTSubcategoryAppCategoryModel::FromRow(*seen[row.ObjectId()]);
        if (!link) {
            Stop("SubcategoryAppCategory Fetch Error: " + link.message());
            co_return;
        }
        // Grouping by category link id rather than category id keeps apart the packs that
        // different links put under the same category.
        packLinksByCategory_[link->AppCategoryObjectId()].push_back(std::move(*link));
    }

    // Pack links of other applications' category links are passed over here.
    for (auto& category : CatArray) {
        auto group = packLinksByCategory_.find(category.Id());
        if (group == packLinksByCategory_.end()) continue;
        // Since the loop covers just the groups of this application's categories, a pack link
        // elsewhere that names an absent pack does not stop the run.
        for (const auto& link : group->second) {
            auto packRow = parseSubCategoryArray.find(link.SubcategoryObjectId());
            if (packRow == parseSubCategoryArray.end()) {
                Stop("pack link " + link.SubCatId() + " names the pack " + link.SubcategoryObjectId() +
                     ", which is not in the SubCategory table");
                co_return;
            }
            auto pack = KTSubCategoryModel::FromRow(*packRow->second, link);
            if (!pack) {
                Stop("SubcategoryAppCategory Fetch Error: " + pack.message());
                co_return;
            }
            // Each pack link yields its own pack object, so a pack linked under two categories has
            // two models, each built with its own link. Packs keep the row order of their links.
            category.GetSubcategoryModels().push_back(std::make_shared<KTSubCategoryModel>(std::move(*pack)));
        }
    }
    spdlog::info("Subcategory_Application_Category Fetch Complete : Done");
}

engine::Routine KTMetaPostNew1::GetAllImages() {
    std::vector<ParseObject> rows;
    auto reading = ReadAllRows(ParseQuery(std::string(tables::kImages)), "Error returning count of images",
                               "Image Fetch Error", &rows);
    co_await reading;
    if (Stopped()) co_return;
    for (const auto& row : rows)
        if (!Keep(parseImagesDictionary, row)) co_return;
    spdlog::info("Images Fetch Complete : Done");
}

engine::Routine KTMetaPostNew1::GetAllPackItems() {
    std::vector<ParseObject> rows;
    auto reading = ReadAllRows(ParseQuery(std::string(tables::kPackItem)), "Pack Item Fetch Error",
                               "Pack Item Fetch Error", &rows);
    co_await reading;
    if (Stopped()) co_return;
    // The query has no application filter, so a missing picture stops the run even when its pack
    // is not in this catalogue.
    for (const auto& row : rows) {
        auto link = KTPackItemModel::FromRow(*RecordRow(row));
        if (!link) {
            Stop("Pack Item Fetch Error: " + link.message());
            co_return;
        }
        auto picture = parseImagesDictionary.find(link->ImageObjectId());
        if (picture == parseImagesDictionary.end()) {
            Stop("Key : " + link->ImageObjectId());
            co_return;
        }
        auto image = KTImageModel::FromRow(*picture->second, *link);
        if (!image) {
            Stop("Pack Item Fetch Error: " + image.message());
            co_return;
        }
        // Pictures collect under their pack's id in row order: rows for packs P, Q, P give P two
        // pictures and Q one.
        parsePackItemListDictionary[link->SubcategoryObjectId()].push_back(std::move(*image));
    }

    // A pack listed under two categories gets the same pictures in both; lists of packs that are
    // not in this catalogue are passed over.
    for (auto& category : CatArray) {
        for (auto& pack : category.GetSubcategoryModels()) {
            auto list = parsePackItemListDictionary.find(pack->SubCatId());
            // A pack with no picture links is left as it was built and does not stop the run.
            if (list != parsePackItemListDictionary.end()) pack->SetImageModels(list->second);
        }
    }
    spdlog::info("Pack Item Fetch Complete : Done");
}

engine::Routine KTMetaPostNew1::FetchPromotions() {
    promotionsArray.clear();
    std::vector<ParseObject> rows;
    auto reading = ReadAllRows(ForThisApplication(tables::kPromotions, column::kAppId),
                               "Error FetchPromotions", "Error FetchPromotions", &rows);
    co_await reading;
    if (Stopped()) co_return;
    // Having no promotions is a valid outcome: promotionsArray stays empty and the document gets
    // an empty list.
    if (rows.empty()) {
        spdlog::info("No result for category FetchPromotions:");
        co_return;
    }
    spdlog::info("Promotions Count :{}", rows.size());
    for (const auto& row : rows) {
        auto promotion = KTPromotionModel::FromRow(*RecordRow(row));
        if (!promotion) {
            Stop("Exception found :" + promotion.message());
            co_return;
        }
        promotionsArray.push_back(std::move(*promotion));
    }
    spdlog::info("Promotions Fetch Complete : Done");
}

engine::Routine KTMetaPostNew1::FetchInAppBundles() {
    bundleItemsArray.clear();
    std::vector<ParseObject> rows;
    auto reading = ReadAllRows(ForThisApplication(tables::kBundleItems, column::kAppId),
                               "Error FetchInAppBundles", "Error FetchInAppBundles", &rows);
    co_await reading;
    if (Stopped()) co_return;
    if (rows.empty()) {
        spdlog::info("No result for category BundleItems:");
        co_return;
    }
    spdlog::info("BundleItems Count :{}", rows.size());
    for (const auto& row : rows) {
        auto group = KTBundleItemModel::FromRow(*RecordRow(row));
        if (!group) {
            Stop("Exception found :" + group.message());
            co_return;
        }
        bundleItemsArray.push_back(std::move(*group));
    }
    // Groups with sort orders 2, 1, 2 come out as 1, 2, 2, with the two equal ones still in the
    // order they were read.
    std::stable_sort(
        bundleItemsArray.begin(), bundleItemsArray.end(),
        [](const KTBundleItemModel& a, const KTBundleItemModel& b) { return a.SortOrder() < b.SortOrder(); });
    spdlog::info("BundleItems Fetch Complete : Done");
}

void KTMetaPostNew1::DataFetchingComplete() {
    // Starting from Json::array() makes an empty list print as [] where a default Json value would
    // print as null.
    Json categories = Json::array();
    for (const auto& category : CatArray) categories.push_back(category.ToJsonNode());
    Json promotions = Json::array();
    for (const auto& promotion : promotionsArray) promotions.push_back(promotion.ToJsonNode());
    Json groups = Json::array();
    for (const auto& group : bundleItemsArray) groups.push_back(group.ToJsonNode());

    document_ = Json::object();
    document_["Categories"] = std::move(categories);
    document_["Promotions"] = std::move(promotions);
    document_["BundleItems"] = std::move(groups);
    metString = document_.dump(kDocumentIndent, kDocumentIndentChar);
    // The whole document is megabytes: it shows with SPDLOG_LEVEL=debug.
    spdlog::debug("{}", metString);
    spdlog::info("catalogue assembled: {} categories, {} promotions, {} pack groups", CatArray.size(),
                 promotionsArray.size(), bundleItemsArray.size());
    // Set last, once metString holds the full text, because Complete takes this flag as leave to
    // write.
    _isDataFetched = true;
}

// After a successful ReadCatalogue the flag is already set, so the wait loop is passed after a
// single frame; a stop while waiting ends the routine without writing.
engine::Routine KTMetaPostNew1::Complete() {
    co_await nextFrame();
    while (!_isDataFetched) {
        if (Stopped()) co_return;
        co_await nextFrame();
    }
    if (auto saved = Utility::SaveMeta(*Services().dataDir, metString); !saved) {
        Stop("cannot write the catalogue files in " + Services().dataDir->Root().string() + ": " +
             saved.message());
        co_return;
    }
    spdlog::info("Meta created at {}", Services().dataDir->Root().string());
    spdlog::info("In {}s", world().time().realtime);
    Finish();
}

}  // namespace devtools
