// The device back key in the menu scene: one press closes whatever lies on top, and on the home
// screen asks whether to quit. The popup queue is offered the key first; then the panels, from
// the front back.
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "engine/core/World.h"
#include "menus/HomeScreenViewController.h"
#include "menus/IKTShopScreens.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/KTProfileViewController.h"
#include "menus/MenuScreens.h"
#include "platform/Log.h"

namespace {

// A null pointer counts as not shown, and so does an object that is active itself under a hidden
// parent.
bool Shown(const engine::Object* object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void KTMyCollectionMenu::update() {
    HandleBackKey();
}

// The order of the checks is the order of the layers. Each branch returns after acting, so one
// press never reaches two of them, and a new panel has to be placed by what it covers.
void KTMyCollectionMenu::HandleBackKey() {
    if (!world().app().backPressedThisFrame()) return;
    GameDirector* hub = GameDirector::Instance(world());
    // DownloadImage clears this flag and both of its outcomes set it again, so the key does
    // nothing while a picture is being fetched.
    if (!hub || !hub->isBackButtonEnabled) return;
    spdlog::info("Pressed Back Button in Android");
    // A true answer means the queue used the press; false lets it fall through to the panels.
    if (KTPopupController* popups = KTPopupController::Instance(world());
        popups && popups->BackButtonPressed())
        return;
    KTMainMenuHudController* host = menus::PopupHost(world());
    if (host && host->offerPopup && Shown(host->offerPopup.get())) {
        host->offerPopup->sendMessage(KTMainMenuHudController::kOfferCloseMessage);
        return;
    }
    if (host && Shown(host->settingMenu.get())) {
        host->settingMenu->sendMessage(menus::kClosePressedMessage);
        return;
    }
    if (host && Shown(host->profileView.get())) {
        // The return stands outside the inner test: while the profile view is up but its container
        // is hidden, the press is used up without a message being sent.
        KTProfileViewController* profile = host->profileViewController.get();
        if (profile && Shown(profile->_container.get()))
            profile->object().sendMessage(menus::kClosePressedMessage);
        return;
    }
    if (Shown(zoomPanel.get())) {
        RemoveZoomedImage();
        return;
    }
    // This panel and the next are tested for being there, not for being visible, unlike those
    // above.
    if (host && host->difficultyPanel) {
        host->difficultyPanel->sendMessage(menus::kCloseMessage);
        return;
    }
    if (host && host->inProgressPanel) {
        host->inProgressPanel->sendMessage(menus::kCloseMessage);
        return;
    }
    if (Shown(myCollectionPanel.get())) {
        BackButtonPressed();
        return;
    }
    engine::Object* page = menus::ScreenPanel(world(), menus::kShopCanvas, menus::kPackPagePanel);
    if (Shown(page)) {
        // With the page shown the press ends here even if no pack page answers, so it cannot fall
        // through to the quit question.
        if (IKTPackPage* packPage = menus::PackPage(world())) packPage->BackButtonPressed();
        return;
    }
    HomeScreenViewController* home = menus::Home(world());
    // A hidden home panel means another screen is in front. The shop gets the key if there is one;
    // otherwise home is told to come back from the collection.
    if (home && !Shown(home->HomePanel())) {
        if (IKTShopScreen* shop = menus::ShopScreen(world())) {
            shop->BackButtonPressed();
        } else {
            home->ReturnFromCollection();
        }
        return;
    }
    // Reached when no branch above took the press. The flag is raised before the popup is asked
    // for, so it already stands when the popup reports to this menu.
    isQuitGamePopup = true;
    if (KTPopupController* popups = KTPopupController::Instance(world()))
        popups->ShowTwoButtonPopup(*this, KTConstants::QUIT_GAME_MESSAGE, KTConstants::ALERT_TITLE,
                                   KTConstants::YES_TEXT, KTConstants::NO_TEXT, true);
}
