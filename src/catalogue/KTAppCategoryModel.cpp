/*
 * Builds the link between a category and an application through one BackendRowReader, so the first
 * unreadable column or missing pointer fails the whole read.
 */
#include "catalogue/KTAppCategoryModel.h"

namespace KTDataModel {

platform::Result<KTAppCategoryModel> KTAppCategoryModel::FromRow(const BackendRow& row) {
    BackendRowReader read(row);
    KTAppCategoryModel m;
    m._id = row.ObjectId();
    m._categoryId = read.RequiredPointerId("categoryObjectId");
    m._appId = read.RequiredPointerId("appObjectId");
    m._sortOrder = read.Integer("sortOrderCategory");
    m._displayCategory = read.Flag("displayCategory");
    if (!read.ok()) return read.error();
    return m;
}

}  // namespace KTDataModel
