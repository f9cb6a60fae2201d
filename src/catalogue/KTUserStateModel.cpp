/*
 * Keeps the player's pack list in memory and mirrors it into two rows. The UserState row gets the
 * entries under "purchaseStateArray"; the player row gets a copy in "stateJSON", with the id and
 * the entries under "purchaseData". A saved change edits the entries, then calls
 * WritePurchaseState for the first row and SaveState for the second.
 */
#include "catalogue/KTUserStateModel.h"

#include <algorithm>

#include "catalogue/CatalogueJson.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"

namespace KTDataModel {

using platform::Json;
namespace js = platform::json;

namespace {

constexpr std::string_view kStateColumn = "purchaseState";
constexpr std::string_view kPlayerCopyColumn = "stateJSON";
constexpr std::string_view kStatePointerColumn = "userState";

}  // namespace

KTUserStateModel::PurchaseStateModel::PurchaseStateModel(const Json& node)
    : categoryID(js::Text(node, "categoryID")), isForceDownload(js::Flag(node, "isForcedownload")) {}

Json KTUserStateModel::PurchaseStateModel::ToJsonNode() const {
    Json node = Json::object();
    node["categoryID"] = categoryID;
    node["isForcedownload"] = catalogue_json::Scalar(isForceDownload);
    return node;
}

KTUserStateModel::KTUserStateModel(std::shared_ptr<BackendRow> stateRow,
                                   std::shared_ptr<BackendRow> currentPlayer)
    : _parseObject(std::move(stateRow)), _currentPlayer(std::move(currentPlayer)) {
    if (!_parseObject) return;
    _id = _parseObject->ObjectId();
    auto text = _parseObject->Text(kStateColumn);
    if (!text) {
        spdlog::error("pack list: {}; the list is empty", text.message());
        return;
    }
    // An empty column is a list with nothing in it, not damage, so the player's copy is not
    // consulted.
    if (text->empty()) return;
    auto document = js::Parse(*text);
    // The key may be missing but not of another type: {} reads as an empty list, while
    // {"purchaseStateArray":5} falls through to the player's copy.
    const bool readable =
        document && document->is_object() &&
        (!document->contains("purchaseStateArray") || (*document)["purchaseStateArray"].is_array());
    if (readable) {
        AppendEntries(js::List(*document, "purchaseStateArray"));
        return;
    }
    // The player's own copy, which the next save would otherwise overwrite with an empty list.
    auto copy = _currentPlayer ? _currentPlayer->Text(kPlayerCopyColumn)
                               : platform::Result<std::string>(std::string());
    // If the copy's column cannot be read, a null Json stands in; it fails the object test and
    // leads to the empty list.
    auto kept = copy ? js::Parse(*copy) : platform::Result<Json>(Json());
    if (kept && kept->is_object()) {
        spdlog::error(
            "pack list: the \"purchaseState\" of UserState {} does not read; the player's copy serves", _id);
        AppendEntries(js::List(*kept, "purchaseData"));
        return;
    }
    spdlog::error("pack list: the \"purchaseState\" of UserState {} does not read; the list is empty", _id);
}

KTUserStateModel::KTUserStateModel(const Json& node, std::shared_ptr<BackendRow> linkPlayer)
    : _id(js::Text(node, "id")) {
    // The entries must be in place before WritePurchaseState below, which replaces the state row's
    // text with whatever the list holds at that moment.
    AppendEntries(js::List(node, "purchaseData"));
    if (!linkPlayer) return;
    _currentPlayer = std::move(linkPlayer);
    _parseObject = _currentPlayer->Pointer(kStatePointerColumn);
    if (!_parseObject) {
        spdlog::warn("pack list: player {} points to no UserState row; the list is kept on the player only",
                     _currentPlayer->ObjectId());
        return;
    }
    WritePurchaseState();
    _currentPlayer->SetPointer(kStatePointerColumn, _parseObject);
}

KTUserStateModel KTUserStateModel::FromStateJson(std::string_view text,
                                                 std::shared_ptr<BackendRow> linkPlayer) {
    auto document = js::Parse(text);
    if (!document || !document->is_object()) {
        if (!text.empty())
            spdlog::error("pack list: the stored \"stateJSON\" does not read; the list is empty");
        // An empty object carries no entries, so the list starts empty yet is still linked to the
        // player.
        return KTUserStateModel(Json::object(), std::move(linkPlayer));
    }
    return KTUserStateModel(*document, std::move(linkPlayer));
}

// Adds to the list without clearing it or dropping duplicates; each constructor path calls it at
// most once, on an empty list.
void KTUserStateModel::AppendEntries(const Json& list) {
    _purchaseState.reserve(_purchaseState.size() + list.size());
    for (const auto& element : list) _purchaseState.emplace_back(element);
}

void KTUserStateModel::WritePurchaseState() {
    if (_parseObject) _parseObject->SetText(kStateColumn, platform::json::WriteSaved(GetPurchaseJson()));
}

void KTUserStateModel::SetPurchaseItemInState(std::string_view packId, bool saveState) {
    // A pack already listed returns before any write, even with saveState set.
    if (IsItemAlreadyExist(packId)) return;
    _purchaseState.emplace_back(std::string(packId), false);
    // An unsaved entry waits in memory for the next write: adding "a" unsaved and then "b" saved
    // writes both.
    if (!saveState) return;
    WritePurchaseState();
    SaveState();
}

// Writes the player row only. The state row's text is WritePurchaseState's work, which is why the
// callers here run that first.
void KTUserStateModel::SaveState() {
    if (!_currentPlayer) {
        spdlog::warn("pack list: no player row to save the pack list into");
        return;
    }
    if (_parseObject) _currentPlayer->SetPointer(kStatePointerColumn, _parseObject);
    std::string text = platform::json::WriteSaved(ToJsonNode());
    _currentPlayer->SetText(kPlayerCopyColumn, text);
    spdlog::info("~~~stateJSON {}", text);
}

// Refreshes the state row alone; the player's copy keeps its earlier text.
void KTUserStateModel::UpdateStateJSONParseObjectTest() {
    WritePurchaseState();
}

// Replaces the whole list as given, with no check for duplicates, and writes both rows.
void KTUserStateModel::SetPurchaseState(Entries entries) {
    _purchaseState = std::move(entries);
    WritePurchaseState();
    SaveState();
}

Json KTUserStateModel::ToJsonNode() const {
    Json node = Json::object();
    node["id"] = _id;
    // An empty list leaves "purchaseData" out, so only the id is written.
    if (!_purchaseState.empty()) {
        Json list = Json::array();
        for (const auto& entry : _purchaseState) list.push_back(entry.ToJsonNode());
        node["purchaseData"] = std::move(list);
    }
    return node;
}

// Unlike ToJsonNode, this always writes its array: an empty list gives {"purchaseStateArray":[]},
// which the constructor reads back as empty.
Json KTUserStateModel::GetPurchaseJson() const {
    Json list = Json::array();
    for (const auto& entry : _purchaseState) list.push_back(entry.ToJsonNode());
    Json node = Json::object();
    node["purchaseStateArray"] = std::move(list);
    return node;
}

bool KTUserStateModel::IsItemAlreadyExist(std::string_view packId) const {
    return std::any_of(_purchaseState.begin(), _purchaseState.end(),
                       [&](const PurchaseStateModel& e) { return e.categoryID == packId; });
}

// Entries added by SetPurchaseItemInState carry false, so a true answer needs an entry that was
// loaded or handed in with the flag set.
bool KTUserStateModel::IsForceDownload(std::string_view packId) const {
    return std::any_of(_purchaseState.begin(), _purchaseState.end(), [&](const PurchaseStateModel& e) {
        return e.categoryID == packId && e.isForceDownload;
    });
}

}  // namespace KTDataModel
