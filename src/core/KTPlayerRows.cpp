/*
 * Turns the client's objects into the model's row records by way of their REST JSON, and reads the
 * saved state text; an invalid object gives null or an empty string.
 */
#include "core/KTPlayerRows.h"

namespace KTPlayerRows {

std::shared_ptr<KTDataModel::BackendRow> ToBackendRow(const platform::backend::ParseObject& row) {
    if (!row.IsValid()) return nullptr;
    return KTDataModel::BackendRow::FromRest(row.ToRest(), row.ClassName());
}

std::shared_ptr<KTDataModel::BackendRow> PlayerRow(const platform::backend::ParseUser& player,
                                                   const platform::backend::ParseObject& stateRow) {
    if (!player.IsValid()) return nullptr;
    platform::Json rest = player.ToRest();
    // The id and the user name are filled in where the REST form leaves them out, so the record
    // has both columns.
    if (!rest.contains("objectId")) rest["objectId"] = player.ObjectId();
    if (!rest.contains("username")) rest["username"] = player.Username();
    if (stateRow.IsValid()) {
        platform::Json state = stateRow.ToRest();
        // Marks the nested row as a whole object, not a pointer with just a class and an id. It
        // then replaces the player's own userState value.
        state["__type"] = "Object";
        state["className"] = stateRow.ClassName();
        if (!state.contains("objectId")) state["objectId"] = stateRow.ObjectId();
        rest[kUserStateColumn] = std::move(state);
    }
    return KTDataModel::BackendRow::FromRest(rest, player.ClassName());
}

std::string StateJson(const platform::backend::ParseUser& player) {
    if (!player.IsValid()) return {};
    return player.GetString(kStateJsonColumn).valueOr(std::string());
}

}  // namespace KTPlayerRows
