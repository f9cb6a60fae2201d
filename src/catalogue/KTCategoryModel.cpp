/*
 * Builds categories from the catalogue document or from backend rows, and writes them back with
 * their packs nested inside. Only the document constructor fills the pack list; after either
 * FromRow it is empty, and packs are added through GetSubcategoryModels().
 */
#include "catalogue/KTCategoryModel.h"

#include "catalogue/CatalogueJson.h"
#include "catalogue/KTAppCategoryModel.h"
#include "catalogue/PackFolderName.h"
#include "platform/Log.h"

namespace KTDataModel {

using platform::Json;

namespace {

// A name from outside goes into the log with its control characters shown, not acted on.
std::string Printable(std::string_view name) {
    std::string out;
    for (char c : name) {
        // The cast matters where char is signed: bytes of 0x80 and above would be negative there
        // and count as control characters. With it, UTF-8 text passes unchanged, while a line feed
        // becomes "\x0a".
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out;
}

}  // namespace

namespace cj = catalogue_json;
namespace js = platform::json;

KTCategoryModel::KTCategoryModel(const Json& record)
    : _id(js::Text(record, "objectId")),
      _name(js::Text(record, "name")),
      _sortOrder(js::Integer(record, "sortOrder")),
      _displayCategory(js::Flag(record, "displayCategory")) {
    const Json& packs = js::List(record, "subcategories");
    _subcategoryModels.reserve(packs.size());
    for (const auto& pack : packs) {
        auto model = std::make_shared<KTSubCategoryModel>(pack, _id);
        // One bad folder name costs only that pack: it is logged and skipped, and the remaining
        // packs keep their document order.
        if (!IsSafePackFolderName(model->SubCatName())) {
            spdlog::error(
                "catalogue: pack {} in category {} has the folder name \"{}\", which is no folder of "
                "ours; the pack is left out",
                Printable(model->SubCatId()), _id, Printable(model->SubCatName()));
            continue;
        }
        _subcategoryModels.push_back(std::move(model));
    }
}

platform::Result<KTCategoryModel> KTCategoryModel::FromRow(const BackendRow& row) {
    BackendRowReader read(row);
    KTCategoryModel m;
    m._id = row.ObjectId();
    m._sortOrder = read.Integer("sortOrder");
    m._name = read.Text("name");
    m._displayCategory = read.Flag("displayCategory");
    if (!read.ok()) return read.error();
    return m;
}

// Only the name is read from the row. Its own "sortOrder" and "displayCategory" are not looked at,
// so a wrong kind of value there does not fail this read.
platform::Result<KTCategoryModel> KTCategoryModel::FromRow(const BackendRow& row,
                                                           const KTAppCategoryModel& link) {
    BackendRowReader read(row);
    KTCategoryModel m;
    // A published category is known by its place in the application, not by the category row.
    m._id = link.Id();
    m._sortOrder = link.SortOrder();
    m._displayCategory = link.DisplayCategory();
    m._name = read.Text("name");
    if (!read.ok()) return read.error();
    return m;
}

// Packs are written in list order, not sorted by anything, and "subcategories" is present even
// when empty. Each entry is dereferenced, so the list must hold no null pointers.
Json KTCategoryModel::ToJsonNode() const {
    Json node = Json::object();
    node["objectId"] = _id;
    node["sortOrder"] = cj::Scalar(_sortOrder);
    node["name"] = _name;
    node["displayCategory"] = cj::Scalar(_displayCategory);
    Json packs = Json::array();
    for (const auto& pack : _subcategoryModels) packs.push_back(pack->ToJsonNode());
    node["subcategories"] = std::move(packs);
    return node;
}

}  // namespace KTDataModel
