// The shop front's life: first activation, opening from the home screen and from the collection
// screen's Back, the ways out (home, collection screen, pack page), the page dots, the What's New
// popup and the new-pack announcement.
#include "shop/ShopViewControllerUGUI.h"

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNewPackModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "core/UtilityShared.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "menus/HomeScreenAnimationTween.h"
#include "menus/HomeScreenViewController.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/MenuScreens.h"
#include "menus/ProfileButtonHandler.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "play/KTPuzzleStatesModel.h"
#include "search/KTRecommendationController.h"
#include "services/KTAmplitude.h"
#include "shop/IKTPackDownloads.h"
#include "shop/KTRecommendationService.h"
#include "shop/ShopServices.h"
#include "shop/ShopSubcategoryUGUI.h"

namespace {

engine::Object* ShopPanel(engine::Component& self) {
    // Falls back to the component's own object, so the result is never null and callers
    // dereference it without a check.
    engine::Object* panel = menus::ScreenPanel(self.world(), menus::kShopCanvas, menus::kMainShopPanel);
    return panel ? panel : &self.object();
}

void Show(engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

}  // namespace

void ShopViewControllerUGUI::awake() {
    // The carousel reports the banner in view by name, as it always has.
    handleMessage("UpdatePagination", &ShopViewControllerUGUI::UpdatePagination);
}

void ShopViewControllerUGUI::start() {}

void ShopViewControllerUGUI::onEnable() {
    // The models are prepared and the opening event is sent on the first activation only; the
    // background and search bar are set on each one.
    if (firstActivation_) {
        firstActivation_ = false;
        PopulateModels();
        KTAmplitude::ShopOpenedEvent(world());
    }
    Show(shopBackground, true);
    GameDirector* hub = shop::Hub(world());
    Show(searchBar, hub && hub->Configuration()._showSearchInputFieldInGame);
}

void ShopViewControllerUGUI::onDisable() {
    Show(shopBackground, false);
}

void ShopViewControllerUGUI::PopulateModels() {
    GameDirector* hub = shop::Hub(world());
    KTDataModel::KTMetaDataModel* catalogue = shop::Catalogue(world());
    // Leaves isModelPopulated false, so it becomes true only once both the hub and the catalogue
    // were there.
    if (!hub || !catalogue) return;
    // The order by popularity is applied only while the hub says no game has been played.
    if (!hub->isGamePlayed) shop::SortByPopularity(*catalogue);
    isModelPopulated = true;
}

shop::ShopTab ShopViewControllerUGUI::CurrentTab() const {
    // The flags are tested in a fixed order, so if more than one is set, archive wins over in
    // progress, and in progress over owned.
    if (isArchivePressed) return shop::ShopTab::Archive;
    if (isInProgressPressed) return shop::ShopTab::InProgress;
    if (isOwnedPressed) return shop::ShopTab::Owned;
    return shop::ShopTab::All;
}

// --- Opening. ---

void ShopViewControllerUGUI::CreateObjects() {
    // Rows that are already built are kept, and the tab flags with them.
    if (isCreated) return;
    // The home screen's Shop: the front page, whatever the flags said.
    isOwnedPressed = isInProgressPressed = isArchivePressed = false;
    BeginBuild(shop::ShopTab::All);
}

void ShopViewControllerUGUI::CreateObjects(bool isOwned, bool isArchive) {
    if (isCreated) return;
    // isArchive wins whatever isOwned says: (true, true) builds ARCHIVE, (true, false) MY PACKS
    // and (false, false) IN PROGRESS.
    BeginBuild(isArchive ? shop::ShopTab::Archive
                         : (isOwned ? shop::ShopTab::Owned : shop::ShopTab::InProgress));
}

void ShopViewControllerUGUI::ReturnFromCollection() {
    Show(shopBackground, true);
    // Park empties the page on the way to the collection screen but leaves the tab flags alone, so
    // they tell which tab to rebuild here. They are tested in the same order as in CurrentTab.
    if (isCreated) return;
    if (isArchivePressed) {
        CreateObjects(true, true);
    } else if (isInProgressPressed) {
        CreateObjects(false, false);
    } else if (isOwnedPressed) {
        CreateObjects(true, false);
    } else {
        BeginBuild(shop::ShopTab::All);
    }
}

void ShopViewControllerUGUI::ReturnFromPackPage() {
    Show(shopBackground, true);
    // SubcategoryLoaded parks the shop once the pack page is in place, so coming back after that
    // builds the front page afresh and clears the tab flags.
    if (!isCreated) {
        CreateObjects();
        return;
    }
    // The rows behind the page stay; the highlight names the tab they were built for.
    Highlight(builtTab);
    CheckArchiveBgSpriteVisible();
}

void ShopViewControllerUGUI::EnablePremiumView() {
    // The slide from the home screen has ended: the one moment an announcement may come up.
    ShowAnnouncement();
}

void ShopViewControllerUGUI::ShowAnnouncement() {
    GameDirector* hub = shop::Hub(world());
    KTDataModel::KTMetaDataModel* catalogue = shop::Catalogue(world());
    KTMainMenuHudController* host = menus::PopupHost(world());
    ShopRunState* run = ShopRunState::Instance(world());
    // Any missing piece ends the attempt quietly, and nothing is marked as shown, so the next
    // opening can try again.
    if (!hub || !catalogue || !host || !run || !hub->isOfferPackAvailable || !hub->offerPacks) return;
    // Never over another popup: one sliding or up, or one of the queue on screen.
    KTPopupController* popups = KTPopupController::Instance(world());
    const bool popupUp = !host->isAnimComplete || host->offerPopup || host->difficultyPanel ||
                         host->inProgressPanel || (host->settingMenu && host->settingMenu->activeSelf()) ||
                         (host->profileView && host->profileView->activeSelf()) ||
                         (popups && (popups->Current() || popups->QueuedCount() > 0));
    if (popupUp) return;
    // The offers are copied in their original order, because the chosen value is an index into
    // this list.
    std::vector<shop::Announcement> offers;
    for (const KTDataModel::KTNewPackModel& offer : *hub->offerPacks)
        offers.push_back({offer.Header, offer.Message, offer.PackId});
    const KTDataModel::KTUserModel* player = shop::Player(world());
    // The choice is left to a rule that sees the game only through these three questions: whether
    // the player has the pack, whether the catalogue knows it, and whether it was already
    // announced this run.
    auto chosen = shop::AnnouncementToShow(
        offers,
        [player](std::string_view id) {
            return player && player->UserStateModel().IsSubcategoryExistInState(id);
        },
        [catalogue](std::string_view id) { return catalogue->GetSubcategoryWithId(id) != nullptr; },
        [run](std::string_view id) { return run->shownAnnouncements.contains(std::string(id)); },
        hub->isFirstPopupShown);
    if (!chosen) return;
    // Both entries are written before the popup opens, since it takes the pack to show from
    // chosenAnnouncement, and the shown set keeps this pack from being announced again.
    run->shownAnnouncements.insert(offers[*chosen].packId);
    run->chosenAnnouncement = offers[*chosen].packId;
    host->ShowOfferPopup();
}

// --- Leaving for the home screen. ---

void ShopViewControllerUGUI::BackButtonPressed() {
    ClearSearchCategory(false);
    shop::Click(world());
    // The progress bar, the home screen and the profile button are dealt with before the slide;
    // the rows stay until it ends, so the player sees a full page leave.
    if (IKTPackDownloads* queue = shop::Downloads(world())) queue->HideProgressBarOnSceneChange();
    if (HomeScreenViewController* home = menus::Home(world())) home->ShopClosed();
    if (ProfileButtonHandler* profile = menus::ProfileButton(world())) profile->DisableProfileButton();
    engine::tween(*ShopPanel(*this))
        .moveLocal({0, menus::kScreenWaitY, 0}, kSlideSeconds)
        .ease(engine::Ease::InOutSine)
        .then(this, &ShopViewControllerUGUI::BackAnimationComplete);
}

void ShopViewControllerUGUI::BackAnimationComplete() {
    menus::PutShopInFront(world(), false);
    // The collection screen's Back returns to the player's packs after the shop was closed.
    isOwnedPressed = true;
    // The highlight differs from the flag on purpose: the home screen's Shop button clears the
    // flags and builds ALL, so that tab must look selected.
    Highlight(shop::ShopTab::All);
    CheckArchiveBgSpriteVisible();
    RemoveShopItems();
    Show(shopBackground, false);
    // The panel is switched off only after its rows have been removed and its background hidden.
    ShopPanel(*this)->setActive(false);
    if (HomeScreenViewController* home = menus::Home(world())) {
        if (HomeScreenAnimationTween* slideshow = home->tweenAnimation.get()) {
            slideshow->setEnabled(true);
            slideshow->StartAnimation();
        }
        if (engine::Object* cover = home->blocker.get()) cover->setActive(false);
    }
    // Without this, the next opening would find isCreated set and keep an empty page.
    isCreated = false;
}

void ShopViewControllerUGUI::SetShopOffScreen() {
    // Jumps to the parked position and then runs the same clean-up as a finished slide, so both
    // ways out leave the shop in the same state.
    ShopPanel(*this)->transform().setLocalPosition({0, kParkedY, 0});
    BackAnimationComplete();
}

void ShopViewControllerUGUI::Park() {
    // Unlike BackAnimationComplete, this keeps the tab flags and the panel's active state, which
    // lets ReturnFromCollection rebuild the tab the player left.
    RemoveShopItems();
    isCreated = false;
    ShopPanel(*this)->transform().setLocalPosition({0, kParkedY, 0});
}

// --- Opening a pack. ---

void ShopViewControllerUGUI::OwnedSubcategorySelected(Pack subcategoryModel, std::string_view element) {
    if (!subcategoryModel) return;
    // Copied into a member because the event is sent only when the slide has ended, and the view
    // passed in may be gone by then.
    eventElement = std::string(element);
    ClearSearchCategory(false);
    selectedSubcategory = subcategoryModel;
    if (IKTPackDownloads* queue = shop::Downloads(world())) queue->SubcategorySelected(*subcategoryModel);
    KTMyCollectionMenu* collection = menus::Collection(world());
    if (!collection) return;
    collection->SubcategorySelectedFromStore();
    // From IN PROGRESS the collection is given the current pack first and then told to show its
    // started pictures; from the other tabs it opens on the pack's images.
    if (isInProgressPressed) {
        collection->SetCurrentSubcategory(subcategoryModel);
        collection->showInProgressImages(true);
    } else {
        collection->OnSubcategorySelectedUpdateImages(subcategoryModel, true);
    }
    menus::PutShopInFront(world(), false);
    if (engine::Object* panel = collection->myCollectionPanel.get()) {
        // The start position is set before the panel is activated, so it does not appear for a
        // moment at its old place.
        panel->transform().setLocalPosition({0, menus::kCollectionWaitY, 0});
        panel->setActive(true);
        engine::tween(*panel)
            .moveLocal({0, 0, 0}, kSlideSeconds)
            .ease(engine::Ease::InOutSine)
            .then(this, &ShopViewControllerUGUI::OwnedCategoryLoaded);
    }
}

void ShopViewControllerUGUI::OwnedCategoryLoaded() {
    // Runs when the collection panel has reached its place, so the shop's rows do not vanish in
    // view of the player.
    Park();
    // When neither the owned nor the in-progress flag is set, as on ALL, the event names
    // SCREEN_STORE.
    const std::string_view screen = isOwnedPressed        ? KTConstants::SCREEN_OWNED
                                    : isInProgressPressed ? KTConstants::SCREEN_INPROGRESS
                                                          : KTConstants::SCREEN_STORE;
    if (selectedSubcategory)
        KTAmplitude::PackSelectedEvent(world(), selectedSubcategory->SubCatName(), screen, eventElement,
                                       false);
}

void ShopViewControllerUGUI::SubcategorySelected(Pack subcategoryModel, std::string_view element) {
    if (!subcategoryModel) return;
    // The connection and the pack page are checked before anything changes, so either failure
    // leaves the search, the selection and the scroll position as they were.
    if (!shop::Connected(world())) {
        if (KTPopupController* popups = KTPopupController::Instance(world()))
            popups->ShowSingleButtonPopup(*this, KTConstants::NO_INTERNET_CONNECTION,
                                          KTConstants::OH_NO_TITLE, KTConstants::OK_TEXT, false, true, false);
        return;
    }
    engine::Object* page = menus::ScreenPanel(world(), menus::kShopCanvas, menus::kPackPagePanel);
    if (!page || !menus::PackPage(world())) {
        spdlog::warn("shop: no pack page in the scene for {}", subcategoryModel->SubCatName());
        return;
    }
    eventElement = std::string(element);
    ClearSearchCategory(false);
    selectedSubcategory = subcategoryModel;
    page->transform().setLocalPosition({0, menus::kScreenWaitY, 0});
    page->setActive(true);
    // The scroll position is saved for the other tabs only; from MY PACKS and IN PROGRESS neither
    // the position nor backFromSubcategory is touched.
    if (!isOwnedPressed && !isInProgressPressed) {
        if (engine::ScrollRect* scroll = verticalScrollRectComponent.get())
            previousVerticalNormalizedPosition = scroll->verticalNormalizedPosition();
        backFromSubcategory = true;
    }
    // The recommendations are updated as the slide starts, ahead of SubcategoryLoaded, which fills
    // the page.
    if (GameDirector* hub = shop::Hub(world()))
        if (auto* service = hub->Service<KTRecommendationService>())
            service->Recommendations().UpdateRecommendationsOnOpenningPack(subcategoryModel->SubCatId());
    engine::tween(*page)
        .moveLocal({0, 0, 0}, kPackPageSlideSeconds)
        .ease(engine::Ease::InOutSine)
        .then(this, &ShopViewControllerUGUI::SubcategoryLoaded);
    // Sent at the start of the slide, while OwnedCategoryLoaded sends its event at the end. The
    // final argument also tells the two apart: true here, false there.
    KTAmplitude::PackSelectedEvent(world(), subcategoryModel->SubCatName(), KTConstants::SCREEN_STORE,
                                   eventElement, true);
}

void ShopViewControllerUGUI::SubcategoryLoaded() {
    if (IKTPackPage* page = menus::PackPage(world()))
        page->InitiaizeSubcategory(selectedSubcategory, nullptr);
    Park();
    Show(shopBackground, false);
    ShopPanel(*this)->setActive(false);
}

// --- The carousel's page dots. ---

void ShopViewControllerUGUI::UpdatePagination(int pageNumber) {
    engine::Object* container = paginationContainer.get();
    if (!container) return;
    std::vector<engine::Toggle*> dots;
    // Children without a toggle are skipped, so a dot's index counts toggles and not all children.
    for (engine::Object& child : container->children())
        if (auto* toggle = child.get<engine::Toggle>()) dots.push_back(toggle);
    if (dots.empty()) return;
    // Page 0 stands for the last dot. With five dots, page 0 becomes 5 and lights index 4, page 1
    // lights index 0, and page 6 gives index 5, which is out of range and ignored.
    if (pageNumber == 0) pageNumber = static_cast<int>(dots.size());
    const int index = pageNumber - 1;
    if (index < 0 || index >= static_cast<int>(dots.size())) return;
    dots[static_cast<std::size_t>(index)]->setIsOn(true);
}

void ShopViewControllerUGUI::CheckPremiumImageAvailability() {
    GameDirector* hub = shop::Hub(world());
    KTDataModel::KTMetaDataModel* catalogue = shop::Catalogue(world());
    // Asks only once the server time is known, and stops asking after the first yes: a true answer
    // is never taken back here.
    if (!isPremiumImageAvailable && hub && catalogue && hub->isServerTimeFetched)
        isPremiumImageAvailable = Utility::SetIsPremiumImageAvailableForCurrentDate(*hub);
}

// --- Popups. ---

void ShopViewControllerUGUI::ShowWhatsNew() {
    GameDirector* hub = shop::Hub(world());
    if (!hub) return;
    platform::PrefStore& prefs = hub->Preferences();
    // The version is part of the key, so a new version has no entry yet and its notice shows once.
    const std::string key =
        std::string(KTConstants::WHATS_NEW_SHOWED_VAR) + std::string(KTConstants::KT_VERSION);
    if (prefs.Has(key)) return;
    if (KTPopupController* popups = KTPopupController::Instance(world()))
        popups->ShowSingleButtonPopup(
            *this, KTConstants::WHATS_NEW,
            shop::WhatsNewTitle(KTConstants::WHATS_NEW_CAPTION, KTConstants::KT_VERSION),
            KTConstants::OK_TEXT, false, true, true);
    // Only the presence of the key is tested above, so the value itself carries no meaning.
    prefs.SetString(key, " ");
    if (auto saved = prefs.Save(); !saved)
        spdlog::error("shop: could not save {}: {}", prefs.FileName(), saved.message());
}

void ShopViewControllerUGUI::OKButtonPressed() {
    // The popups this class opens as their delegate have a single button and only inform, so OK,
    // close and cancel all just click and finish the popup.
    shop::Click(world());
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
}

void ShopViewControllerUGUI::CloseButtonPressed() {
    OKButtonPressed();
}

void ShopViewControllerUGUI::CancelButtonPressed() {
    OKButtonPressed();
}

void ShopViewControllerUGUI::OnSettingsPressed() {
    if (KTMainMenuHudController* host = menus::PopupHost(world())) host->OnSettingButtonPressed();
}
