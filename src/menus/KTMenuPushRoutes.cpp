/*
 * Carries out the screen steps of an opened notification by looking up the menu's screens on each
 * call and driving them directly. It keeps no state of its own, so every call acts on whatever
 * stands in the scene at that moment. A screen that is not found turns the step into nothing
 * rather than an error. Both routes that show the pack page put it in place and activate it before
 * handing it the pack.
 */
#include "menus/KTMenuPushRoutes.h"

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "engine/core/World.h"
#include "menus/HomeScreenViewController.h"
#include "menus/IKTShopScreens.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/KTProfileViewController.h"
#include "menus/MenuScreens.h"
#include "menus/ProfileButtonHandler.h"

namespace {

// The catalogue's own record of the pack, which the screens keep.
std::shared_ptr<KTDataModel::KTSubCategoryModel> Shared(engine::World& world,
                                                        const KTDataModel::KTSubCategoryModel& pack) {
    // The notification passes the pack by reference, while the pack page wants a shared pointer,
    // so the catalogue is asked again by id. Null without a director or its MetaDataModel.
    GameDirector* hub = GameDirector::Instance(world);
    return hub && hub->MetaDataModel ? hub->MetaDataModel->GetSubcategoryWithId(pack.SubCatId()) : nullptr;
}

}  // namespace

bool KTMenuPushRoutes::IsProfilePanelUp() const {
    KTMainMenuHudController* host = menus::PopupHost(world());
    engine::Object* panel = host ? host->profileView.get() : nullptr;
    // activeInHierarchy also counts the parents: a panel that is active itself under an inactive
    // parent is reported as not up.
    return panel && panel->activeInHierarchy();
}

void KTMenuPushRoutes::CloseProfilePanel() {
    KTMainMenuHudController* host = menus::PopupHost(world());
    KTProfileViewController* profile = host ? host->profileViewController.get() : nullptr;
    if (!profile) return;
    profile->OnCloseButtonPressed();
    profile->CancelSocialLogIn();
}

void KTMenuPushRoutes::CloseAllPopups() {
    if (KTMainMenuHudController* host = menus::PopupHost(world())) host->CloseAllPopups();
}

// All three objects are looked up before anything changes, so the menu either switches to the pack
// page or stays as it was.
void KTMenuPushRoutes::ShowPackFromHomeScreen(const KTDataModel::KTSubCategoryModel& pack) {
    HomeScreenViewController* home = menus::Home(world());
    IKTPackPage* packPage = menus::PackPage(world());
    engine::Object* page = menus::ScreenPanel(world(), menus::kShopCanvas, menus::kPackPagePanel);
    if (!home || !packPage || !page) return;
    home->EnableAnimation();
    page->transform().setLocalPosition({0, 0, 0});
    page->setActive(true);
    packPage->InitiaizeSubcategory(Shared(world(), pack), nullptr);
    // Home goes off only once the pack page is up and filled.
    home->HomePanel()->setActive(false);
    if (ProfileButtonHandler* profile = menus::ProfileButton(world())) profile->EnableProfileButton();
}

void KTMenuPushRoutes::ChangePackOnPackPage() {
    if (IKTPackPage* packPage = menus::PackPage(world())) packPage->ChangePack();
}

void KTMenuPushRoutes::CloseZoomedPicture() {
    if (KTMyCollectionMenu* collection = menus::Collection(world())) collection->RemoveZoomedImage();
}

// Takes the Back button's own path, so the slide to the shop and the clean-up at its end happen as
// they do for a tap.
void KTMenuPushRoutes::LeaveCollectionScreen() {
    if (KTMyCollectionMenu* collection = menus::Collection(world())) collection->BackButtonPressed();
}

// Unlike ShowPackFromHomeScreen, this leaves the home panel and the profile button as they are.
void KTMenuPushRoutes::ShowPackPage(const KTDataModel::KTSubCategoryModel& pack) {
    IKTPackPage* packPage = menus::PackPage(world());
    engine::Object* page = menus::ScreenPanel(world(), menus::kShopCanvas, menus::kPackPagePanel);
    if (!packPage || !page) return;
    page->transform().setLocalPosition({0, 0, 0});
    page->setActive(true);
    packPage->InitiaizeSubcategory(Shared(world(), pack), nullptr);
}
