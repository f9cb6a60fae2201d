#pragma once
// The player's pack list: one entry per pack in the collection, in the order the packs were got.
// A pack is in the collection exactly when it is listed here. It is responsible for the two stored
// copies of the list on the backend, rewritten whole on every change: the "purchaseState" text of
// the player's "UserState" row ({"purchaseStateArray": [...]}) and the "stateJSON" text of the
// player's own row ({"id": ..., "purchaseData": [...]}, the list left out when empty), each entry
// {"categoryID": pack id, "isForcedownload": flag}. Writing a row here sends nothing: the caller
// saves the player's row, and the backend client saves the state row with it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BackendRow.h"
#include "platform/Json.h"

namespace KTDataModel {

class KTUserStateModel {
  public:
    struct PurchaseStateModel {
        PurchaseStateModel() = default;
        PurchaseStateModel(std::string packId, bool forceDownload)
            : categoryID(std::move(packId)), isForceDownload(forceDownload) {}
        explicit PurchaseStateModel(const platform::Json& node);
        platform::Json ToJsonNode() const;

        std::string categoryID;  // the pack id
        bool isForceDownload = false;
    };
    using Entries = std::vector<PurchaseStateModel>;

    KTUserStateModel() = default;
    // From the player's "UserState" row, which the list is then written into. currentPlayer is the
    // row SaveState writes; none leaves SaveState without a player to write.
    explicit KTUserStateModel(std::shared_ptr<BackendRow> stateRow,
                              std::shared_ptr<BackendRow> currentPlayer = {});
    // From the stored player-row copy. With a player to link, the list is linked to the state row
    // that player's "userState" points to, written into it, and the player row points to it, so a
    // later save writes both copies; without one (the link flag off) nothing is linked.
    KTUserStateModel(const platform::Json& node, std::shared_ptr<BackendRow> linkPlayer);
    // The same from the "stateJSON" text; text that is no JSON object gives an empty list, logged.
    static KTUserStateModel FromStateJson(std::string_view text, std::shared_ptr<BackendRow> linkPlayer);

    // Adds the pack once, with no force-download mark; with saveState, writes both copies.
    void SetPurchaseItemInState(std::string_view packId, bool saveState);
    // Points the player's row at the linked state row and writes its "stateJSON" copy.
    void SaveState();
    // Writes the entries into the linked state row's "purchaseState" only.
    void UpdateStateJSONParseObjectTest();

    platform::Json ToJsonNode() const;       // the player-row copy
    platform::Json GetPurchaseJson() const;  // the state-row copy

    const Entries& PurchaseState() const { return _purchaseState; }
    // Replaces the list and writes both copies.
    void SetPurchaseState(Entries entries);

    bool IsItemAlreadyExist(std::string_view packId) const;
    bool IsSubcategoryExistInState(std::string_view packId) const { return IsItemAlreadyExist(packId); }
    bool IsFreeSubcategoryExistInState(std::string_view packId) const { return IsItemAlreadyExist(packId); }
    bool HasSubscriptionOrPurchases() const { return !_purchaseState.empty(); }
    bool IsForceDownload(std::string_view packId) const;

    const std::string& Id() const { return _id; }
    const std::shared_ptr<BackendRow>& UserState() const { return _parseObject; }
    void SetUserState(std::shared_ptr<BackendRow> row) { _parseObject = std::move(row); }
    const std::shared_ptr<BackendRow>& CurrentPlayer() const { return _currentPlayer; }
    void SetCurrentPlayer(std::shared_ptr<BackendRow> row) { _currentPlayer = std::move(row); }

  private:
    void AppendEntries(const platform::Json& list);
    void WritePurchaseState();

    std::string _id;
    Entries _purchaseState;
    std::shared_ptr<BackendRow> _parseObject;    // the "UserState" row; none until linked
    std::shared_ptr<BackendRow> _currentPlayer;  // the player's row that SaveState writes
};

}  // namespace KTDataModel
