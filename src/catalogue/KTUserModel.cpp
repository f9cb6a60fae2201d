/*
 * Builds the player from a backend row and passes the pack list on to KTUserStateModel. Text that
 * cannot be read costs only its own field.
 */
#include "catalogue/KTUserModel.h"

#include "platform/Log.h"

namespace KTDataModel {

namespace {

// An absent column and an unreadable one both give none, but only the second is logged.
std::optional<std::string> OptionalText(const BackendRow& row, std::string_view column) {
    if (!row.Has(column)) return std::nullopt;
    auto text = row.Text(column);
    if (!text) {
        spdlog::warn("player: {}; taken as none", text.message());
        return std::nullopt;
    }
    return *text;
}

}  // namespace

KTUserModel::KTUserModel(std::shared_ptr<BackendRow> currentPlayer) {
    if (!currentPlayer) return;
    _id = currentPlayer->ObjectId();
    _userName = currentPlayer->Text("username").valueOr(std::string());
    _displayName = OptionalText(*currentPlayer, "displayName");
    _fbProfilePhoto = OptionalText(*currentPlayer, "fbProfilePhoto");
    auto stateRow = currentPlayer->Pointer("userState");
    if (!stateRow) {
        spdlog::warn("player: {} points to no UserState row; the pack list starts empty", _id);
        _userStateModel.SetCurrentPlayer(currentPlayer);
        return;
    }
    // Both pointers are given away here, so this has to remain their last use.
    _userStateModel = KTUserStateModel(std::move(stateRow), std::move(currentPlayer));
}

}  // namespace KTDataModel
