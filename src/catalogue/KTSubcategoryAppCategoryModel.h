#pragma once
// A pack placed in one application category, from a "Subcategory_Application_Category" row: the
// orders, version, date, flags, publish status and tile name the pack has in that application.
// A published pack takes all of these from the link and only its id, names and path from the pack
// row (see PackPlacement). Both pointers are required.
#include <string>
#include <vector>

#include "catalogue/BackendRow.h"
#include "catalogue/KTImageModel.h"
#include "catalogue/PackPlacement.h"
#include "platform/Result.h"

namespace KTDataModel {

class KTSubcategoryAppCategoryModel : public PackPlacement {
  public:
    KTSubcategoryAppCategoryModel() = default;
    static platform::Result<KTSubcategoryAppCategoryModel> FromRow(const BackendRow& row);

    const std::string& SubCatId() const { return _subCatId; }
    const std::string& AppCategoryObjectId() const { return _appCategoryObjectId; }
    const std::string& SubcategoryObjectId() const { return _subcategoryObjectId; }
    std::vector<KTImageModel>& GetImageModels() { return _imageModels; }
    const std::vector<KTImageModel>& GetImageModels() const { return _imageModels; }

    void SetAppCategoryObjectId(std::string v) { _appCategoryObjectId = std::move(v); }
    void SetSubcategoryObjectId(std::string v) { _subcategoryObjectId = std::move(v); }

  private:
    std::string _subCatId;
    std::string _appCategoryObjectId;
    std::string _subcategoryObjectId;
    std::vector<KTImageModel> _imageModels;
};

}  // namespace KTDataModel
