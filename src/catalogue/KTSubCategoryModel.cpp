/*
 * Builds a pack from a document record, a pack row, or a pack row plus an application link, and
 * writes it back as a document record. The PackPlacement base holds the orders, version, date,
 * flags and status; this class adds the id, names, path, tags and pictures. The three sources
 * differ mainly in where the placement comes from.
 */
#include "catalogue/KTSubCategoryModel.h"

#include "catalogue/CatalogueJson.h"
#include "catalogue/KTSubcategoryAppCategoryModel.h"

namespace KTDataModel {

using platform::Json;
namespace cj = catalogue_json;
namespace js = platform::json;

// The category id is handed in by the caller, not read from the record.
KTSubCategoryModel::KTSubCategoryModel(const Json& record, std::string categoryId)
    : PackPlacement(record),
      _categoryId(std::move(categoryId)),
      _subCatId(js::Text(record, "objectId")),
      _subCatName(js::Text(record, "subCatname")),
      _subCatDisplayName(js::Text(record, "subCatDisplayName")),
      _directoryURL(js::Text(record, "directoryURL")),
      _tags(cj::TextList(record, "tags")) {
    const Json& images = js::List(record, "imagesData");
    _imageModels.reserve(images.size());
    for (const auto& image : images) _imageModels.emplace_back(image);
}

// Leaves the category id and the pictures empty; they are not read from the row here.
platform::Result<KTSubCategoryModel> KTSubCategoryModel::FromRow(const BackendRow& row) {
    BackendRowReader read(row);
    KTSubCategoryModel m;
    m._subCatId = row.ObjectId();
    m._subCatName = read.Text("subCatname");
    m._subCatDisplayName = read.Text("subCatDisplayName");
    m._directoryURL = read.Text("directoryURL");
    m.ReadPlacement(read, "sortOrder");
    // Asked of the row, not the reader: a row that yields no tag list gets an empty one and is not
    // rejected for it.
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
    // The placement is taken whole from the link. The pack row's own placement columns are not
    // read here, so a bad value in them cannot reject the pack.
    m.SetPlacement(link);
    m._tags = row.TextList("tags").value_or(std::vector<std::string>{});
    if (!read.ok()) return read.error();
    return m;
}

// The category id and the download state are not written.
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
    // An empty list leaves its key out instead of writing []; the tags below follow the same rule.
    if (!_imageModels.empty()) {
        Json images = Json::array();
        for (const auto& image : _imageModels) images.push_back(image.ToJsonNode());
        node["imagesData"] = std::move(images);
    }
    // Lower-casing applies to the written node only; _tags keeps the spelling it was read with.
    if (!_tags.empty()) node["tags"] = cj::LowerCasedTags(_tags);
    return node;
}

}  // namespace KTDataModel
