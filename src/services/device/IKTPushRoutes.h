#pragma once
// What an opened push notification asks of the screens: the menu scene's screens and the
// puzzle's in-game menu carry out the screen steps of a pack deep link, and PushBehaviour
// decides which route to take, keeps the hub's marks and sends the analytics event. Each is
// implemented by a component of its scene, found by type.
namespace KTDataModel {
class KTSubCategoryModel;
}

// The menu scene's part.
class IKTPushMenuRoutes {
  public:
    virtual ~IKTPushMenuRoutes() = default;
    // Whether the profile panel is up; and its close: its close action, its activity indicator
    // destroyed, its social log-in button and the settings' social button usable again.
    virtual bool IsProfilePanelUp() const = 0;
    virtual void CloseProfilePanel() = 0;
    // Every popup panel of the menu's heads-up display closed at once.
    virtual void CloseAllPopups() = 0;
    // The home screen's animation object shown, its pack view at (0, 0, 0) shown and filled with
    // the pack (no previous pack), the home screen hidden and the profile button shown.
    virtual void ShowPackFromHomeScreen(const KTDataModel::KTSubCategoryModel& pack) = 0;
    // The open pack page changes to the pack the hub names in subcategoryIdFromPush.
    virtual void ChangePackOnPackPage() = 0;
    // The collection screen's zoomed picture closed; the collection screen left by its back action.
    virtual void CloseZoomedPicture() = 0;
    virtual void LeaveCollectionScreen() = 0;
    // The shop's pack page at (0, 0, 0), shown and filled with the pack (no previous pack).
    virtual void ShowPackPage(const KTDataModel::KTSubCategoryModel& pack) = 0;
};

// The puzzle's part.
class IKTPushGameRoutes {
  public:
    virtual ~IKTPushGameRoutes() = default;
    // The pause menu closed when it is open (asked whatever the screen probe says), the picture
    // preview hidden, and the new-pack dialog shown.
    virtual void CloseGameMenu() = 0;
    virtual void HidePreview() = 0;
    virtual void ShowNewPackDialog() = 0;
};
