/*
 * Reads a pack group from a catalogue record or a backend row and writes it back as JSON. The
 * joined id text is the form that is written out; the split list is derived from it when a
 * catalogue record is read.
 */
#include "catalogue/KTBundleItemModel.h"

#include "catalogue/CatalogueJson.h"

namespace KTDataModel {

using platform::Json;
namespace cj = catalogue_json;
namespace js = platform::json;

namespace {

// For "a,,b," the pieces are "a", "", "b", and the result is "a" and "b". Without a comma, substr
// takes the whole rest and the loop ends.
std::vector<std::string> SplitIds(std::string_view joined) {
    std::vector<std::string> ids;
    while (!joined.empty()) {
        std::size_t comma = joined.find(',');
        std::string_view id = joined.substr(0, comma);
        if (!id.empty()) ids.emplace_back(id);
        if (comma == std::string_view::npos) break;
        joined.remove_prefix(comma + 1);
    }
    return ids;
}

}  // namespace

// _idsList is built from _packIds, so _packIds must stay declared before it in the class: members
// are initialised in declaration order, whatever the order here.
KTBundleItemModel::KTBundleItemModel(const Json& record)
    : _bundleId(js::Text(record, "objectId")),
      _bundleName(js::Text(record, "bundleName")),
      _publishStatus(js::Text(record, "publishStatus")),
      _packCount(js::Integer(record, "packCounts")),
      _puzzleCount(js::Integer(record, "puzzleCount")),
      _packIds(js::Text(record, "packIds")),
      _idsList(SplitIds(_packIds)),
      _sortOrder(js::Integer(record, "sortOrder")) {}

platform::Result<KTBundleItemModel> KTBundleItemModel::FromRow(const BackendRow& row) {
    BackendRowReader read(row);
    KTBundleItemModel m;
    m._bundleId = row.ObjectId();
    m._bundleName = read.Text("bundleName");
    m._publishStatus = read.Text("publishStatus");
    m._packIds = read.Text("packIds");
    m._packCount = read.Integer("packCounts");
    m._puzzleCount = read.Integer("puzzleCount");
    m._sortOrder = read.Integer("sortOrder");
    if (!read.ok()) return read.error();
    return m;
}

Json KTBundleItemModel::ToJsonNode() const {
    Json node = Json::object();
    node["objectId"] = _bundleId;
    node["bundleName"] = _bundleName;
    node["publishStatus"] = _publishStatus;
    node["packCounts"] = cj::Scalar(_packCount);
    node["puzzleCount"] = cj::Scalar(_puzzleCount);
    node["sortOrder"] = cj::Scalar(_sortOrder);
    node["packIds"] = _packIds;
    return node;
}

}  // namespace KTDataModel
