#pragma once
// The signed-in player as the game sees it: the backend object id, the account's user name, the
// display name and profile photo address (none when the account has no such column), and the
// player's pack list. Built from the player's backend row, whose "userState" pointer must lead to
// the fetched "UserState" row for the list to be read; without one the list starts empty.
#include <memory>
#include <optional>
#include <string>

#include "catalogue/BackendRow.h"
#include "catalogue/KTUserStateModel.h"

namespace KTDataModel {

class KTUserModel {
  public:
    KTUserModel() = default;
    explicit KTUserModel(std::shared_ptr<BackendRow> currentPlayer);

    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    const std::string& UserName() const { return _userName; }
    void SetUserName(std::string name) { _userName = std::move(name); }
    // In memory only: nothing here saves it to the backend.
    const std::optional<std::string>& DisplayName() const { return _displayName; }
    void SetDisplayName(std::optional<std::string> name) { _displayName = std::move(name); }
    const std::optional<std::string>& FBProfilePhoto() const { return _fbProfilePhoto; }
    void SetFBProfilePhoto(std::optional<std::string> address) { _fbProfilePhoto = std::move(address); }
    KTUserStateModel& UserStateModel() { return _userStateModel; }
    const KTUserStateModel& UserStateModel() const { return _userStateModel; }
    void SetUserStateModel(KTUserStateModel model) { _userStateModel = std::move(model); }

  private:
    std::string _id;
    std::string _userName;
    std::optional<std::string> _displayName;
    std::optional<std::string> _fbProfilePhoto;
    KTUserStateModel _userStateModel;
};

}  // namespace KTDataModel
