#pragma once
// A pack placed in one application category, from a "Subcategory_Application_Category" row: the
// orders, version, date, flags, publish status and tile name the pack has in that application.
// A published pack takes all of these from the link and only its id, names and path from the pack
// row. Both pointers are required.
#include <string>
#include <vector>

#include "catalogue/BackendRow.h"
#include "catalogue/KTImageModel.h"
#include "platform/Result.h"

namespace KTDataModel {

class KTSubcategoryAppCategoryModel {
  public:
    KTSubcategoryAppCategoryModel() = default;
    static platform::Result<KTSubcategoryAppCategoryModel> FromRow(const BackendRow& row);

    const std::string& SubCatId() const { return _subCatId; }
    int SortOrder() const { return _sortOrder; }
    int SortOrderPopular() const { return _sortOrderPopular; }
    int VersionNumber() const { return _versionNumber; }
    int Year() const { return _year; }
    int Month() const { return _month; }
    bool IsNew() const { return _isNew; }
    bool IsLocal() const { return _isLocal; }
    bool IsPurchaseItem() const { return _isPurchaseItem; }
    bool IsPopular() const { return _isPopular; }
    bool IsDailyfreeImage() const { return _isDailyfreeImage; }
    bool IsPremiumPack() const { return _isPremiumPack; }
    const std::string& PublishStatus() const { return _publishStatus; }
    const std::string& ThumbURL() const { return _thumbURL; }
    const std::string& AppCategoryObjectId() const { return _appCategoryObjectId; }
    const std::string& SubcategoryObjectId() const { return _subcategoryObjectId; }
    std::vector<KTImageModel>& GetImageModels() { return _imageModels; }
    const std::vector<KTImageModel>& GetImageModels() const { return _imageModels; }

    void SetAppCategoryObjectId(std::string v) { _appCategoryObjectId = std::move(v); }
    void SetSubcategoryObjectId(std::string v) { _subcategoryObjectId = std::move(v); }

  private:
    std::string _subCatId;
    int _sortOrder = 0;
    int _sortOrderPopular = 0;
    int _versionNumber = 0;
    int _year = 0;
    int _month = 0;
    bool _isNew = false;
    bool _isLocal = false;
    bool _isPurchaseItem = false;
    bool _isPopular = false;
    bool _isDailyfreeImage = false;
    bool _isPremiumPack = false;
    std::string _publishStatus;
    std::string _thumbURL;
    std::string _appCategoryObjectId;
    std::string _subcategoryObjectId;
    std::vector<KTImageModel> _imageModels;
};

}  // namespace KTDataModel
