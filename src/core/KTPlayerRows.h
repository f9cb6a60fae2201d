#pragma once
// The player's rows as the backend client holds them and as the player model reads them. The
// model reads columns by the game's rules from its own row records; the client sends and saves
// its own row objects. This is the one place that turns the one into the other.
#include <memory>
#include <string>

#include "catalogue/BackendRow.h"
#include "platform/backend/ParseObject.h"

namespace KTPlayerRows {

inline constexpr const char* kUserStateClass = "UserState";
inline constexpr const char* kUserStateColumn = "userState";
inline constexpr const char* kStateJsonColumn = "stateJSON";
inline constexpr const char* kDisplayNameColumn = "displayName";
inline constexpr const char* kAppIdColumn = "appID";
inline constexpr const char* kPurchaseStateColumn = "purchaseState";

std::shared_ptr<KTDataModel::BackendRow> ToBackendRow(const platform::backend::ParseObject& row);
// The player's row with its "userState" pointer leading to the fetched state row, when given.
std::shared_ptr<KTDataModel::BackendRow> PlayerRow(const platform::backend::ParseUser& player,
                                                   const platform::backend::ParseObject& stateRow = {});
// The player's "stateJSON" text; empty when it has none or it holds no text.
std::string StateJson(const platform::backend::ParseUser& player);

}  // namespace KTPlayerRows
