/*
 * Drives the home panel from the menu's entry to the slides that swap it with the collection and
 * shop screens. onEnable decides how the screen comes up and may leave a pack in pushCategory with
 * showCategory set, which start then uses to open the pack page. Each slide is a tween whose end
 * callback finishes the swap; until it runs, playing_ holds off a second Play tap and firstPass a
 * second Shop tap. Other screens are looked up again at each use, since the menu may hold none of
 * them.
 */
#include "menus/HomeScreenViewController.h"

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/NavigationHelper.h"
#include "engine/app/FrameInput.h"
#include "engine/core/Animation.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/events/EventSystem.h"
#include "menus/HomeScreenAnimationTween.h"
#include "menus/IKTShopScreens.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/MenuScreens.h"
#include "menus/ProfileButtonHandler.h"
#include "services/KTAmplitude.h"
#include "services/SoundFxManager.h"

namespace {

// The frame input and the event system each keep their own switch, so both change together. If one
// is missing, the other is still set.
void SetMultiTouch(engine::World& world, bool on) {
    if (engine::FrameInput* input = engine::FrameInput::of(world)) input->setMultiTouch(on);
    if (engine::EventSystem* events = engine::EventSystem::current(world)) events->setMultiTouch(on);
}

// Without a hub or a sound manager the tap is silent and the caller goes on.
void Click(engine::World& world) {
    GameDirector* hub = GameDirector::Instance(world);
    if (SoundFxManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayGeneralSound();
}

// The first match in list order wins: a list of an empty entry, a downloaded pack and two local
// ones gives the first local one. Null means no metadata or no local pack.
std::shared_ptr<KTDataModel::KTSubCategoryModel> FirstBuiltInPack(const GameDirector& hub) {
    if (!hub.MetaDataModel) return nullptr;
    for (const auto& pack : hub.MetaDataModel->_subCategoryModelList)
        if (pack && pack->IsLocal()) return pack;
    return nullptr;
}

}  // namespace

// Hiding the parent takes this component's own object down with it. The fallback to the own object
// means callers never have to check for null.
engine::Object* HomeScreenViewController::HomePanel() const {
    engine::Object* parent = object().parent();
    return parent ? parent : &object();
}

// Set once for the life of the component: hiding and showing the panel does not touch it, only
// onDestroy turns it back.
void HomeScreenViewController::awake() {
    SetMultiTouch(world(), false);
}

void HomeScreenViewController::onDestroy() {
    // The one-finger menu ends with the menu: the puzzle takes pinches again.
    if (!world().app().isQuitting()) SetMultiTouch(world(), true);
}

void HomeScreenViewController::SetButtonsShown(bool shown) {
    for (auto* button : {buttonPlay.get(), buttonShop.get(), buttonSettings.get(), buttonFacebook.get()})
        if (button) button->setActive(shown);
}

// Runs again whenever the panel is shown after a hide, not just on the first entry, so each flag
// read here is cleared as it is used.
void HomeScreenViewController::onEnable() {
    if (NavigationHelper* navigation = NavigationHelper::Instance(world())) navigation->HomeShowed = true;
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    KTNetworkPlugin::KTNetworkController* network = hub->Network();
    // A pushed pack opens on its page, which the shop holds; without one it waits.
    if (hub->cameFromNotification && network && network->isConnected && menus::PackPage(world())) {
        // Cleared before the lookup, so an id the metadata does not know is not tried again; that
        // case goes on to the normal entry below.
        hub->cameFromNotification = false;
        auto pack = hub->MetaDataModel ? hub->MetaDataModel->GetSubcategoryWithId(hub->subcategoryIdFromPush)
                                       : nullptr;
        if (pack) {
            // Set only together with a pack that is not null, which is why start uses pushCategory
            // without a check. The return skips the slideshow and the buttons.
            showCategory = true;
            pushCategory = pack;
            return;
        }
    }
    if (!hub->isCameFromGame) {
        // Hidden first, because ShowButtons waits 2.217 s before it brings them in; otherwise they
        // would stand in place and then jump away.
        SetButtonsShown(false);
        if (engine::Object* slideshow = homeAnimationObject.get()) slideshow->setActive(true);
        startRoutine(&HomeScreenViewController::ShowButtons);
    } else {
        // Good for one pass: the next enable plays the full entry again unless the flag has been
        // set anew.
        hub->isCameFromGame = false;
    }
}

void HomeScreenViewController::start() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    hub->CheckNetworkConnectivity();
    // Back from a puzzle, or a restart, while a pack download is open: its overlay shows again.
    menus::ShowDownloadOverlay(world());
    if (hub->isGamePlayed) {
        if (engine::Animation* a = anim.get()) a->setEnabled(false);
        // Hiding the panel does not end this method, so a pushed pack is still opened below.
        HomePanel()->setActive(false);
        if (ProfileButtonHandler* profile = menus::ProfileButton(world())) profile->EnableProfileButton();
    } else {
        hub->canLoadStore = true;
        if (KTMyCollectionMenu* collectionMenu = menus::Collection(world()))
            collectionMenu->InitializeImages(FirstBuiltInPack(*hub));
        if (engine::Object* panel = collection.get()) panel->setActive(false);
    }
    if (showCategory) {
        // Cleared first so that the pack opens once.
        showCategory = false;
        hub->IsCameFromStore = false;
        // onEnable returned before it reached its own activation of the slideshow, so it is made
        // up for here.
        if (engine::Object* slideshow = homeAnimationObject.get()) slideshow->setActive(true);
        if (engine::Object* page = menus::ScreenPanel(world(), menus::kShopCanvas, menus::kPackPagePanel)) {
            // The page opens without a slide, so it is put at its final place before it shows.
            page->transform().setLocalPosition({0, 0, 0});
            page->setActive(true);
        }
        KTAmplitude::PushNotificationPackSelected(world(), pushCategory->SubCatName());
        if (IKTPackPage* packPage = menus::PackPage(world()))
            packPage->InitiaizeSubcategory(pushCategory, nullptr);
        HomePanel()->setActive(false);
        if (ProfileButtonHandler* profile = menus::ProfileButton(world())) profile->EnableProfileButton();
    }
}

// Counted from the start of the routine, Play moves from 2.217 to 2.767 s, Shop and Settings from
// 2.467 to 3.017 s. Like appears at 4.217 s and moves from 4.467 to 4.867 s.
engine::Routine HomeScreenViewController::ShowButtons() {
    co_await seconds(kButtonsDelay);
    // Asked after the wait, not at entry. With no shop the Shop button just stays hidden.
    const bool shop = menus::ShopScreen(world()) != nullptr;
    if (engine::Object* play = buttonPlay.get()) AnimateButton(*play, kButtonSeconds, 0);
    if (engine::Object* button = buttonShop.get(); button && shop)
        AnimateButton(*button, kButtonSeconds, kShopButtonDelay);
    if (engine::Object* settings = buttonSettings.get())
        AnimateButton(*settings, kButtonSeconds, kShopButtonDelay);
    GameDirector* hub = GameDirector::Instance(world());
    if (SoundFxManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayStartScreenButtons();
    // The wait counts from the start of the slides above, not from their end.
    co_await seconds(kLikeWait);
    if (engine::Object* like = buttonFacebook.get()) AnimateLikeButton(*like, kLikeSeconds, kLikeDelay);
}

// The button's present position is taken as its goal, so old tweens are stopped before it is read.
// Only y changes: a place of (120, -80, 0) starts at (120, -300, 0).
void HomeScreenViewController::AnimateButton(engine::Object& button, float dt, float delay) {
    button.setActive(true);
    engine::stopTweens(button, true);
    const glm::vec3 place = button.transform().localPosition();
    // Set at once although the tween is delayed, so the button spends the delay at its starting
    // point.
    button.transform().setLocalPosition({place.x, kButtonFromY, place.z});
    engine::tween(button).moveLocal(place, dt).delay(delay).ease(engine::Ease::OutCubic);
}

// The same move along x: a place of (-250, 40, 0) starts at (-400, 40, 0).
void HomeScreenViewController::AnimateLikeButton(engine::Object& button, float dt, float delay) {
    button.setActive(true);
    engine::stopTweens(button, true);
    const glm::vec3 place = button.transform().localPosition();
    button.transform().setLocalPosition({kLikeFromX, place.y, place.z});
    engine::tween(button).moveLocal(place, dt).delay(delay).ease(engine::Ease::OutCubic);
}

void HomeScreenViewController::OnPlayPressed() {
    if (playing_) return;
    playing_ = true;
    Click(world());
    // The collection screen waits under the home screen, filled with the pack shown last.
    if (KTMyCollectionMenu* collectionMenu = menus::Collection(world())) collectionMenu->ShowLastPack();
    if (ProfileButtonHandler* profile = menus::ProfileButton(world())) profile->EnableProfileButton();
    // The panel stays active while it moves away; hiding it is left to the end callback.
    engine::tween(*HomePanel())
        .moveLocal({0, menus::kScreenWaitY, 0}, kSlideSeconds)
        .ease(engine::Ease::InCubic)
        .then(this, &HomeScreenViewController::playanimationcomplete);
}

// The panel is left at the waiting height. ShopClosed and ReturnFromCollection both set its
// position before showing it, so neither relies on where it was.
void HomeScreenViewController::playanimationcomplete() {
    playing_ = false;
    HomePanel()->setActive(false);
}

void HomeScreenViewController::OpenShop() {
    if (!firstPass) return;
    engine::Object* shop = menus::ScreenPanel(world(), menus::kShopCanvas, menus::kMainShopPanel);
    IKTShopScreen* front = menus::ShopScreen(world());
    // Checked before firstPass changes, so a failed lookup does not lock the button.
    if (!shop || !front) return;
    firstPass = false;
    Click(world());
    // Placed at the waiting height before it is activated, so it does not show for a moment where
    // it last stood.
    shop->transform().setLocalPosition({0, menus::kScreenWaitY, 0});
    menus::PutShopInFront(world(), true);
    shop->setActive(true);
    front->CreateObjects();
    menus::ShowDownloadOverlay(world());
    engine::tween(*shop)
        .moveLocal({0, 0, 0}, kSlideSeconds)
        .ease(engine::Ease::InOutSine)
        .then(this, &HomeScreenViewController::ShopOpened);
}

void HomeScreenViewController::ShopOpened() {
    if (ProfileButtonHandler* profile = menus::ProfileButton(world())) profile->EnableProfileButton();
    if (IKTShopScreen* front = menus::ShopScreen(world())) front->EnablePremiumView();
    engine::Object* panel = HomePanel();
    // The shop now covers the home screen, so the panel can be put back to the centre unseen.
    panel->transform().setLocalPosition({0, 0, 0});
    if (HomeScreenAnimationTween* slideshow = tweenAnimation.get()) {
        slideshow->StopAnimation();
        slideshow->setEnabled(false);
    }
    // Lets the Shop button work again once the home screen is back.
    firstPass = true;
    panel->setActive(false);
}

void HomeScreenViewController::ShopClosed() {
    engine::Object* panel = HomePanel();
    panel->transform().setLocalPosition({0, 0, 0});
    panel->setActive(true);
    if (engine::Object* cover = blocker.get()) cover->setActive(true);
}

// The reverse of the Play slide. It may begin while that slide still runs, so the old tween is
// stopped before the panel is moved.
void HomeScreenViewController::ReturnFromCollection() {
    engine::Object* panel = HomePanel();
    engine::stopTweens(*panel);
    // Cleared by hand, so the flag is right whether or not the stopped tween still calls back.
    playing_ = false;
    panel->transform().setLocalPosition({0, menus::kScreenWaitY, 0});
    panel->setActive(true);
    // Covers the screen for the half second of the slide; ReturnedFromCollection takes it away.
    if (engine::Object* cover = blocker.get()) cover->setActive(true);
    if (ProfileButtonHandler* profile = menus::ProfileButton(world())) profile->DisableProfileButton();
    if (HomeScreenAnimationTween* slideshow = tweenAnimation.get()) {
        // ShopOpened may have disabled the slideshow, so it is enabled before it is started.
        slideshow->setEnabled(true);
        slideshow->StartAnimation();
    }
    engine::tween(*panel)
        .moveLocal({0, 0, 0}, kSlideSeconds)
        .ease(engine::Ease::InOutSine)
        .then(this, &HomeScreenViewController::ReturnedFromCollection);
}

// The collection menu gets its ShopOpened call here too, although it is the home screen that now
// covers it.
void HomeScreenViewController::ReturnedFromCollection() {
    if (engine::Object* cover = blocker.get()) cover->setActive(false);
    if (KTMyCollectionMenu* collectionMenu = menus::Collection(world())) collectionMenu->ShopOpened();
}

void HomeScreenViewController::EnableAnimation() {
    if (engine::Object* slideshow = homeAnimationObject.get()) slideshow->setActive(true);
}

void HomeScreenViewController::OnLikeUsPressed() {
    if (GameDirector* hub = GameDirector::Instance(world())) hub->RateUs();
}

void HomeScreenViewController::OnSettingsPressed() {
    if (KTMainMenuHudController* host = menus::PopupHost(world())) host->OnSettingButtonPressed();
}
