/*
 * Reads a carousel entry from a catalogue record or a backend row and writes it back under the
 * same keys the record constructor reads, so a renamed key has to change on both sides.
 */
#include "catalogue/KTPromotionModel.h"

#include "catalogue/CatalogueJson.h"

namespace KTDataModel {

using platform::Json;
namespace cj = catalogue_json;
namespace js = platform::json;

// The chosen address lands in _promotionImage whichever key it came from, so PromotionImage()
// needs no device check. With isHDDevice false, "image_NHD" is read into it and _promotionImageNHD
// stays empty.
KTPromotionModel::KTPromotionModel(const Json& record, bool isHDDevice)
    : _id(js::Text(record, "objectId")),
      _featuredLabel(js::Text(record, "featured_label")),
      _promotionPackId(js::Text(record, "promotionPackId")),
      _isBundleItem(js::Flag(record, "isBundleItem")),
      _promotionImage(js::Text(record, isHDDevice ? "image" : "image_NHD")),
      _promotionPackName(js::Text(record, "promotionPackName")),
      _sortOrder(js::Integer(record, "sortOrder")) {}

platform::Result<KTPromotionModel> KTPromotionModel::FromRow(const BackendRow& row) {
    BackendRowReader read(row);
    KTPromotionModel m;
    m._id = row.ObjectId();
    m._featuredLabel = read.Text("featured_label");
    m._promotionPackId = read.Text("promotionPackId");
    m._promotionPackName = read.Text("promotionPackName");
    m._isBundleItem = read.Flag("isBundleItem");
    // Both file addresses are asked of the row itself, not of the reader, so the ok() check below
    // does not cover them.
    m._promotionImage = row.FileUrl("image");
    m._promotionImageNHD = row.FileUrl("image_NHD");
    m._sortOrder = read.Integer("sortOrder");
    if (!read.ok()) return read.error();
    return m;
}

Json KTPromotionModel::ToJsonNode() const {
    Json node = Json::object();
    node["objectId"] = _id;
    node["featured_label"] = _featuredLabel;
    node["promotionPackId"] = _promotionPackId;
    node["isBundleItem"] = cj::Scalar(_isBundleItem);
    node["image"] = _promotionImage;
    node["image_NHD"] = _promotionImageNHD;
    node["promotionPackName"] = _promotionPackName;
    node["sortOrder"] = cj::Scalar(_sortOrder);
    return node;
}

}  // namespace KTDataModel
