/*
 * Reads a link row, whose order column is "sortOrderSubcategory" where a pack row has "sortOrder".
 */
#include "catalogue/KTSubcategoryAppCategoryModel.h"

namespace KTDataModel {

platform::Result<KTSubcategoryAppCategoryModel> KTSubcategoryAppCategoryModel::FromRow(
    const BackendRow& row) {
    BackendRowReader read(row);
    KTSubcategoryAppCategoryModel m;
    // This is the link row's own id; the pack's id is _subcategoryObjectId.
    m._subCatId = row.ObjectId();
    m.ReadPlacement(read, "sortOrderSubcategory");
    m._appCategoryObjectId = read.RequiredPointerId("appCategoryObjectId");
    m._subcategoryObjectId = read.RequiredPointerId("subcategoryObjectId");
    if (!read.ok()) return read.error();
    return m;
}

}  // namespace KTDataModel
