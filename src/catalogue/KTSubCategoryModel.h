#pragma once
// One pack of the catalogue ("subcategory" in the data): the unit the player gets, downloads,
// archives and opens. It is responsible for the pack's document fields, fixed once read, for its
// pictures in document order, and for the run-time download state that the download queue writes
// and the shop reads. Progress reads 0 when never queued or cleared, 0.01 when queued, a fraction
// while downloading, 100 when done and -1 when cancelled.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BackendRow.h"
#include "catalogue/KTImageModel.h"
#include "catalogue/PackPlacement.h"
#include "platform/Json.h"
#include "platform/Result.h"

namespace KTDataModel {

class KTSubcategoryAppCategoryModel;

class KTSubCategoryModel : public PackPlacement {
  public:
    KTSubCategoryModel() = default;
    // From a pack record of the catalogue document, inside the category with that id.
    KTSubCategoryModel(const platform::Json& record, std::string categoryId);
    // From a "SubCategory" row alone, and from one with the application link that places it.
    static platform::Result<KTSubCategoryModel> FromRow(const BackendRow& row);
    static platform::Result<KTSubCategoryModel> FromRow(const BackendRow& row,
                                                        const KTSubcategoryAppCategoryModel& link);

    const std::string& SubCatId() const { return _subCatId; }
    const std::string& SubCatName() const { return _subCatName; }
    const std::string& SubCatDisplayName() const { return _subCatDisplayName; }

    const std::string& DirectoryURL() const { return _directoryURL; }
    void SetDirectoryURL(std::string url) { _directoryURL = std::move(url); }
    bool IsDownloadinginProgress() const { return _isDownloadinginProgress; }
    void SetIsDownloadinginProgress(bool inProgress) { _isDownloadinginProgress = inProgress; }
    float Progress() const { return _progress; }
    void SetProgress(float progress) { _progress = progress; }

    // The pack's own lists, not copies: callers may sort or append, and the pack sees it.
    std::vector<KTImageModel>& GetImageModels() { return _imageModels; }
    const std::vector<KTImageModel>& GetImageModels() const { return _imageModels; }
    void SetImageModels(std::vector<KTImageModel> images) { _imageModels = std::move(images); }
    std::vector<std::string>& GetSubCategoryTags() { return _tags; }
    const std::vector<std::string>& GetSubCategoryTags() const { return _tags; }

    platform::Json ToJsonNode() const;

    // Run-time marks of the shop: the tile and the banner picture are stored for this run.
    bool isThumbDownloaded = false;
    bool isPromotionThumbDownloaded = false;
    // The category whose list holds this record; a pack listed twice has two records.
    std::string _categoryId;

  private:
    std::string _subCatId;
    std::string _subCatName;
    std::string _subCatDisplayName;
    std::string _directoryURL;
    std::vector<std::string> _tags;
    std::vector<KTImageModel> _imageModels;
    bool _isDownloadinginProgress = false;
    float _progress = 0;
};

}  // namespace KTDataModel
