#include "catalogue/KTPackItemModel.h"

namespace KTDataModel {

platform::Result<KTPackItemModel> KTPackItemModel::FromRow(const BackendRow& row) {
    BackendRowReader read(row);
    KTPackItemModel m;
    m._id = row.ObjectId();
    m._imageObjectId = read.RequiredPointerId("imageObjectId");
    m._subcategoryObjectId = read.RequiredPointerId("subcategoryObjectId");
    m._sortOrderImage = read.RequiredInteger("sortOrderImage");
    m._availableDate = read.Date("availableDate");
    m._premiumSubcategoryId = read.Text("premiumSubcategoryId");
    // Only a premium copy has a source number, and then it must have one.
    if (!m._premiumSubcategoryId.empty()) m._originalImageId = read.RequiredInteger("originalImageId");
    if (!read.ok()) return read.error();
    return m;
}

}  // namespace KTDataModel
