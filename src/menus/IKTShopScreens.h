#pragma once
// What the menus ask of the shop's two screens, the shop front and the pack page. The shop
// implements these on components inside its panels ("Panel - MainShop", "Panel - Shop
// Subcategory"); the menus find them there. While the menu scene holds no shop, the menus do
// without: the home screen offers no Shop button and the collection screen's Back returns home.
#include <memory>

namespace KTDataModel {
class KTSubCategoryModel;
}

class IKTShopScreen {
  public:
    virtual ~IKTShopScreen() = default;
    // The home screen's Shop button: builds the front page as the shop slides in.
    virtual void CreateObjects() = 0;
    // The slide-in has ended: the premium view of the front page may show.
    virtual void EnablePremiumView() = 0;
    // The collection screen's Back: rebuilds the list of the tab that was selected (archive, in
    // progress, the player's packs, else the front page) and shows the shop's background.
    virtual void ReturnFromCollection() = 0;
    // The pack page's Back: shows the shop's background and the front page under the highlight of
    // the tab its rows are built for, building the front page (ALL, every tab flag cleared) when
    // no rows are built.
    virtual void ReturnFromPackPage() = 0;
    // The device back key while the shop front shows.
    virtual void BackButtonPressed() = 0;
    // The player's account changed while the shop shows: the tab on screen is built again.
    virtual void ReloadStore() = 0;
};

class IKTPackPage {
  public:
    virtual ~IKTPackPage() = default;
    // Fills the page with the pack; `previous` is the pack shown before, when there is one.
    virtual void InitiaizeSubcategory(std::shared_ptr<KTDataModel::KTSubCategoryModel> pack,
                                      std::shared_ptr<KTDataModel::KTSubCategoryModel> previous) = 0;
    // The device back key while the page shows.
    virtual void BackButtonPressed() = 0;
    // A notification opened while the page shows: it changes to the pack the hub names.
    virtual void ChangePack() = 0;
};

// The pack download overlay as the menus drive it. Its input blocker is raised while a menu
// popup is open so that the overlay's buttons take no touch meant for the popup.
class IKTDownloadOverlay {
  public:
    virtual ~IKTDownloadOverlay() = default;
    // Shows or hides the blocker while the overlay shows; otherwise nothing.
    virtual void SetDownloadBlocker(bool isActive) = 0;
    // The home screen starts, or opens the shop: the overlay shows again while a download is open.
    virtual void ShowProgressBarOnSceneChange() = 0;
    // The shop is left by its back button: the overlay hides; the downloads go on.
    virtual void HideProgressBarOnSceneChange() = 0;
};
