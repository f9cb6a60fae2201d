#include "catalogue/KTSubcategoryAppCategoryModel.h"

namespace KTDataModel {

platform::Result<KTSubcategoryAppCategoryModel> KTSubcategoryAppCategoryModel::FromRow(
    const BackendRow& row) {
    BackendRowReader read(row);
    KTSubcategoryAppCategoryModel m;
    m._subCatId = row.ObjectId();
    m._sortOrder = read.Integer("sortOrderSubcategory");
    m._sortOrderPopular = read.Integer("sortOrderPopular");
    m._versionNumber = read.Integer("versionNumber");
    m._year = read.Integer("year");
    m._month = read.Integer("month");
    m._isNew = read.Flag("isNew");
    m._isLocal = read.Flag("isLocal");
    m._isPurchaseItem = read.Flag("isPurchaseItem");
    m._isPopular = read.Flag("isPopular");
    m._isDailyfreeImage = read.Flag("isDailyFree");
    m._isPremiumPack = read.Flag("isPremium");
    m._publishStatus = read.Text("publishStatus");
    m._thumbURL = read.Text("thumbURL");
    m._appCategoryObjectId = read.RequiredPointerId("appCategoryObjectId");
    m._subcategoryObjectId = read.RequiredPointerId("subcategoryObjectId");
    if (!read.ok()) return read.error();
    return m;
}

}  // namespace KTDataModel
