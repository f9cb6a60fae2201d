#pragma once
// The catalogue publisher. When its scene starts it reads one application's catalogue from the
// backend tables (its category links, the categories, every pack, the pack links, every picture,
// the pack picture links, its promotions and pack groups), joins them through the catalogue
// records into the metadata document, and writes "metaServer.txt" and "metaServer.lzma" into the
// app data folder. Nothing here uploads them; docs/backend.md says how the file reaches the
// backend's "MetaData" row.
//
// The document has holes in no case: every table is read whole, and a failed read, a row met
// twice, a link whose row is missing or a row without a column the records need stops the run
// before anything is written, so the files of an earlier run stay as they were.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/BackendRow.h"
#include "catalogue/KTAppCategoryModel.h"
#include "catalogue/KTBundleItemModel.h"
#include "catalogue/KTCategoryModel.h"
#include "catalogue/KTImageModel.h"
#include "catalogue/KTPromotionModel.h"
#include "catalogue/KTSubcategoryAppCategoryModel.h"
#include "core/KTConstants.h"
#include "devtools/DevToolJob.h"
#include "platform/Json.h"

namespace devtools {

class KTMetaPostNew1 : public DevToolJob {
  public:
    // A breath before the first request, as the tool has always taken.
    static constexpr float kInitDelaySeconds = 2.0f;

    // The Application row whose catalogue is published.
    std::string applicationId = std::string(KTConstants::APPLICATION_ID);

    // Writes this document text in place of one read from the tables.
    void PostMetaOnServer(std::string metaJson);

    // The assembled document, once the tables have been read.
    const platform::Json& Document() const { return document_; }

  protected:
    engine::Routine Run() override;

  private:
    using RowMap = std::map<std::string, std::shared_ptr<KTDataModel::BackendRow>, std::less<>>;

    void init();
    engine::Routine ReadCatalogue();
    engine::Routine GetAppCategory();
    engine::Routine GetCategories();
    engine::Routine GetSubcategories();
    engine::Routine GetSubcategoryAppCategory();
    engine::Routine GetAllImages();
    engine::Routine GetAllPackItems();
    engine::Routine FetchPromotions();
    engine::Routine FetchInAppBundles();
    void DataFetchingComplete();
    engine::Routine Complete();

    // Rows by id; a row met twice stops the run, since the pages then did not follow one order.
    bool Keep(RowMap& map, const platform::backend::ParseObject& row);
    platform::backend::ParseQuery ForThisApplication(std::string_view table, std::string_view column) const;

    // The application's category links, in the order they were read.
    std::vector<KTDataModel::KTAppCategoryModel> parseAppCatArray;
    RowMap parseSubCategoryArray;
    RowMap parseImagesDictionary;
    // The pack links of each category link, in row order.
    std::map<std::string, std::vector<KTDataModel::KTSubcategoryAppCategoryModel>> packLinksByCategory_;
    // The pictures of each pack, in pack picture link order.
    std::map<std::string, std::vector<KTDataModel::KTImageModel>> parsePackItemListDictionary;
    std::vector<KTDataModel::KTCategoryModel> CatArray;
    std::vector<KTDataModel::KTPromotionModel> promotionsArray;
    std::vector<KTDataModel::KTBundleItemModel> bundleItemsArray;
    platform::Json document_;
    std::string metString;
    bool _isDataFetched = false;
};

}  // namespace devtools
