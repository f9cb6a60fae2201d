#include "catalogue/KTSubCategoryModel.h"

#include "catalogue/CatalogueJson.h"
#include "catalogue/KTSubcategoryAppCategoryModel.h"

namespace KTDataModel {

using platform::Json;
namespace cj = catalogue_json;
namespace js = platform::json;

KTSubCategoryModel::KTSubCategoryModel(const Json& record, std::string categoryId)
    : _categoryId(std::move(categoryId)),
      _subCatId(js::Text(record, "objectId")),
      _subCatName(js::Text(record, "subCatname")),
      _subCatDisplayName(js::Text(record, "subCatDisplayName")),
      _sortOrder(js::Integer(record, "sortOrder")),
      _sortOrderPopular(js::Integer(record, "sortOrderPopular")),
      _versionNumber(js::Integer(record, "versionNumber")),
      _year(js::Integer(record, "year")),
      _month(js::Integer(record, "month")),
      _isNew(js::Flag(record, "isNew")),
      _isLocal(js::Flag(record, "isLocal")),
      _isPurchaseItem(js::Flag(record, "isPurchaseItem")),
      _isPopular(js::Flag(record, "isPopular")),
      _isDailyfreeImage(js::Flag(record, "isDailyFree")),
      _isPremiumPack(js::Flag(record, "isPremium")),
      _publishStatus(js::Text(record, "publishStatus")),
      _directoryURL(js::Text(record, "directoryURL")),
      _thumbURL(js::Text(record, "thumbURL")),
      _tags(cj::TextList(record, "tags")) {
    const Json& images = js::List(record, "imagesData");
    _imageModels.reserve(images.size());
    for (const auto& image : images) _imageModels.emplace_back(image);
}

platform::Result<KTSubCategoryModel> KTSubCategoryModel::FromRow(const BackendRow& row) {
    BackendRowReader read(row);
    KTSubCategoryModel m;
    m._subCatId = row.ObjectId();
    m._subCatName = read.Text("subCatname");
    m._subCatDisplayName = read.Text("subCatDisplayName");
    m._publishStatus = read.Text("publishStatus");
    m._directoryURL = read.Text("directoryURL");
    m._thumbURL = read.Text("thumbURL");
    m._sortOrder = read.Integer("sortOrder");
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
    m._tags = row.TextList("tags").value_or(std::vector<std::string>{});
    if (!read.ok()) return read.error();
    return m;
}

platform::Result<KTSubCategoryModel> KTSubCategoryModel::FromRow(const BackendRow& row,
                                                                 const KTSubcategoryAppCategoryModel& link) {
    BackendRowReader read(row);
    KTSubCategoryModel m;
    m._subCatId = row.ObjectId();
    m._subCatName = read.Text("subCatname");
    m._subCatDisplayName = read.Text("subCatDisplayName");
    m._directoryURL = read.Text("directoryURL");
    m._sortOrder = link.SortOrder();
    m._sortOrderPopular = link.SortOrderPopular();
    m._versionNumber = link.VersionNumber();
    m._year = link.Year();
    m._month = link.Month();
    m._isNew = link.IsNew();
    m._isLocal = link.IsLocal();
    m._isPurchaseItem = link.IsPurchaseItem();
    m._isPopular = link.IsPopular();
    m._isDailyfreeImage = link.IsDailyfreeImage();
    m._isPremiumPack = link.IsPremiumPack();
    m._publishStatus = link.PublishStatus();
    m._thumbURL = link.ThumbURL();
    m._tags = row.TextList("tags").value_or(std::vector<std::string>{});
    if (!read.ok()) return read.error();
    return m;
}

Json KTSubCategoryModel::ToJsonNode() const {
    Json node = Json::object();
    node["objectId"] = _subCatId;
    node["subCatname"] = _subCatName;
    node["subCatDisplayName"] = _subCatDisplayName;
    node["sortOrder"] = cj::Scalar(_sortOrder);
    node["sortOrderPopular"] = cj::Scalar(_sortOrderPopular);
    node["versionNumber"] = cj::Scalar(_versionNumber);
    node["year"] = cj::Scalar(_year);
    node["month"] = cj::Scalar(_month);
    node["isNew"] = cj::Scalar(_isNew);
    node["isLocal"] = cj::Scalar(_isLocal);
    node["isPurchaseItem"] = cj::Scalar(_isPurchaseItem);
    node["isPopular"] = cj::Scalar(_isPopular);
    node["isDailyFree"] = cj::Scalar(_isDailyfreeImage);
    node["isPremium"] = cj::Scalar(_isPremiumPack);
    node["publishStatus"] = _publishStatus;
    node["directoryURL"] = _directoryURL;
    node["thumbURL"] = _thumbURL;
    if (!_imageModels.empty()) {
        Json images = Json::array();
        for (const auto& image : _imageModels) images.push_back(image.ToJsonNode());
        node["imagesData"] = std::move(images);
    }
    if (!_tags.empty()) node["tags"] = cj::LowerCasedTags(_tags);
    return node;
}

}  // namespace KTDataModel
