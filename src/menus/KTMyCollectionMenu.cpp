/*
 * Drives the collection screen from the request for a pack to the return to the shop. Requests
 * meet in OnSubcategorySelectedUpdateImages, which empties the strip, stores the pack and calls
 * ShowSubCategoryImages at once or after kShowDelay; that one settles the tabs and fills the
 * strip. After a puzzle, start picks the screen to come back to, working from puzzle states it has
 * just read again. The difficulty popups and the zoom block the strip with
 * DisableCollectionScroll, and EnableCollectionScroll must follow when they end. Camera depth
 * decides how the screen stacks: raised for the zoom, lowered once the shop has taken over.
 */
#include "menus/KTMyCollectionMenu.h"

#include <algorithm>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "menus/FilmStripRules.h"
#include "menus/FilmStripScrollHandler.h"
#include "menus/HomeScreenViewController.h"
#include "menus/IKTShopScreens.h"
#include "menus/KTImageCellScript.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/MenuScreens.h"
#include "menus/PictureFill.h"
#include "platform/Log.h"
#include "play/GameStateManager.h"
#include "play/PuzzleStatesFile.h"
#include "services/KTAmplitude.h"
#include "services/SoundFxManager.h"

namespace {

constexpr std::string_view kBackgroundPicture = "Backgrounds/d.jpg";
constexpr std::string_view kRateUsPicture = "rateus_bg.png";

void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

// Only bytes below 0x80 are raised, so the bytes of multi-byte UTF-8 letters pass through
// unbroken: "café" becomes "CAFé". Taking the character as unsigned also keeps negative values
// away from std::toupper, where they are undefined.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c < 0x80 ? std::toupper(c) : c); });
    return text;
}

}  // namespace

void KTMyCollectionMenu::awake() {
    GameDirector* hub = GameDirector::Instance(world());
    if (hub && hub->Context().dataDir) {
        textureBG = Utility::RetriveImageTexture(*hub->Context().dataDir, kBackgroundPicture);
        textureRateUS = Utility::RetriveImageTexture(*hub->Context().dataDir, kRateUsPicture);
    }
    // The main camera is only a fallback for a scene that has not set cam itself.
    if (!cam) cam = engine::Handle<engine::Camera>(engine::Camera::main(world()));
}

void KTMyCollectionMenu::Click() {
    GameDirector* hub = GameDirector::Instance(world());
    if (SoundFxManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayGeneralSound();
}

void KTMyCollectionMenu::SetCameraDepth(float depth) {
    if (engine::Camera* camera = cam.get()) camera->setDepth(depth);
}

// Takes the states from the GameStateManager service if there is one, otherwise straight from the
// file in the data folder. The director gets a new model instead of having the old one refilled,
// so a holder of the earlier shared pointer goes on seeing the earlier states.
void KTMyCollectionMenu::ReadPuzzleStates() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !hub->Context().dataDir) return;
    // Whatever a puzzle changed in memory without saving is dropped here: the file is the truth.
    if (const GameStateManager* store = hub->Service<GameStateManager>()) {
        hub->puzzleStates = std::make_shared<play::KTPuzzleStatesModel>(store->GetPuzzleStatesModel());
        return;
    }
    play::PuzzleStatesRead read = play::ReadPuzzleStates(*hub->Context().dataDir);
    hub->puzzleStates = std::make_shared<play::KTPuzzleStatesModel>(std::move(read.model));
}

// After a puzzle, the local variable current is the pack still waiting to be shown. A branch that
// has opened a screen sets it to null, so the later branches are skipped and only one screen
// opens. Without a played puzzle the strip stays empty until a pack is asked for.
void KTMyCollectionMenu::start() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    if (SoundFxManager* sound = hub->soundManager()) sound->PlayMenuMusic();
    // Read before any pack is shown: the strip's badges and bars come from the file as saved.
    ReadPuzzleStates();
    if (hub->isGamePlayed) {
        Pack current = hub->currentSubcategory;
        if (hub->IsSubcategoryTaped) {
            // Cleared before the lookup, so the request is acted on once even if its pack cannot
            // be found; the usual return to the played pack then follows.
            hub->IsSubcategoryTaped = false;
            Pack asked = hub->MetaDataModel ? hub->MetaDataModel->GetSubcategoryWithId(hub->SubcategoryTaped)
                                            : nullptr;
            if (asked && menus::PackPage(world())) {
                OpenPackPage(asked, KTConstants::SCREEN_IMAGE_COMPLETION,
                             current ? current->SubCatName() : "");
                asked = nullptr;
                current = nullptr;
            }
        }
        // Winning a picture of the premium pack leads to the pack that picture belongs to, named
        // by its PremiumCatID, and not back to the premium pack.
        if (current && current->IsPremiumPack() && hub->Constants().IS_WON && hub->MetaDataModel) {
            const auto& pictures = current->GetImageModels();
            // The clamp comes before the cast, since a negative index would turn into a huge
            // unsigned one. With 5 pictures, -1 reads picture 0, while 5 fails the range check and
            // gives no pack.
            const auto index = static_cast<std::size_t>(std::max(hub->PremiumImageIndex, 0));
            Pack own = index < pictures.size()
                           ? hub->MetaDataModel->GetSubcategoryWithId(pictures[index].PremiumCatID())
                           : nullptr;
            const platform::DataDir& dir = *hub->Context().dataDir;
            // A pack that is bought and on the device opens in the strip without the delay;
            // otherwise its pack page is shown.
            if (own && Utility::IsPurchasedAndDownloaded(dir, hub->UserModel.get(), *own)) {
                if (engine::Object* panel = myCollectionPanel.get())
                    panel->transform().setLocalPosition({0, 0, 0});
                InitializeImages(own);
                OnSubcategorySelectedUpdateImages(own, false);
                current = nullptr;
            } else if (own && menus::PackPage(world())) {
                KTAmplitude::PremiumImageCompletePackSelected(world(), own->SubCatName());
                OpenPackPage(own, KTConstants::SCREEN_IMAGE_COMPLETION, KTConstants::PREMIUM_ELEMENT);
                current = nullptr;
            }
        }
        // Also reached by a premium pack when the picture's own pack, or the page to show it on,
        // was not found: the premium pack itself is shown then.
        if (current) {
            // The panel may stand at kCollectionWaitY, where Back slides it, so it is put back in
            // place first.
            if (engine::Object* panel = myCollectionPanel.get())
                panel->transform().setLocalPosition({0, 0, 0});
            InitializeImages(current);
            OnSubcategorySelectedUpdateImages(current, true);
        }
    }
    if (engine::Object* loading = world().findWithTag(menus::kLoadingCanvasTag)) loading->destroy();
    // Reset without notifying, so that the slider's listeners do not take it for a change of
    // progress.
    if (engine::Slider* slider = _progressSlider.get()) slider->setValueWithoutNotify(0);
    if (engine::Text* text = _progressText.get()) text->setText("0%");
    SetShown(snowParticlesObject, hub->Configuration()._showSnowInGame);
    SetShown(heartParticlesObject, hub->Configuration().showHeartsInGame);
}

// The pack must not be null, as its name is read for the event. The event is sent only after both
// the panel and the page are found, so it counts pages that really open.
void KTMyCollectionMenu::OpenPackPage(const Pack& pack, std::string_view sourceScreen,
                                      std::string_view element) {
    engine::Object* page = menus::ScreenPanel(world(), menus::kShopCanvas, menus::kPackPagePanel);
    IKTPackPage* packPage = menus::PackPage(world());
    if (!page || !packPage) return;
    page->transform().setLocalPosition({0, 0, 0});
    page->setActive(true);
    KTAmplitude::PackSelectedEvent(world(), pack->SubCatName(), sourceScreen, element, true);
    packPage->InitiaizeSubcategory(pack, nullptr);
}

// The pack comes by value because callers pass _currentSubcategory itself, which is then assigned
// from the parameter. A null pack is accepted and leads to an empty title. inProgressTab is not
// reset here: the pack opens on the tab chosen last, unless DecideTabs finds that tab is not
// offered.
void KTMyCollectionMenu::OnSubcategorySelectedUpdateImages(Pack subcategoryModel, bool isWait) {
    // Dropped so that a later zoom uses the cell's own picture id and not the day's picture.
    fortuneImageModel.reset();
    isCollectionMenu = true;
    SetShown(imagesCount, true);
    if (FilmStripScrollHandler* strip = filmStrip.get()) strip->RemoveImages();
    SetShown(myCollectionPanel, true);
    EnableCollectionScroll();
    // Kept when other packs are shown later; only another daily free pack replaces it here.
    if (subcategoryModel && subcategoryModel->IsDailyfreeImage()) basicFreeCategory = subcategoryModel;
    SetShown(randomPuzzleButton, false);
    _currentSubcategory = std::move(subcategoryModel);
    isbackPressed = false;
    // Asked twice in quick succession, the screen fills once, with the pack asked for last.
    cancelInvoke(&KTMyCollectionMenu::ShowSubCategoryImages);
    if (isWait) {
        invoke(&KTMyCollectionMenu::ShowSubCategoryImages, kShowDelay);
    } else {
        ShowSubCategoryImages();
    }
}

// Brings the screen to the front without filling it; the caller asks for the pack separately, as
// ShowLastPack does.
void KTMyCollectionMenu::SubcategorySelectedFromStore() {
    SetShown(PremiumUI, false);
    HideTimer();
    SetCameraDepth(kShownDepth);
    SetShown(myCollectionPanel, true);
}

void KTMyCollectionMenu::SetCurrentSubcategory(Pack subcategoryModel) {
    _currentSubcategory = std::move(subcategoryModel);
}

void KTMyCollectionMenu::ShowLastPack() {
    Pack pack = _currentSubcategory;
    GameDirector* hub = GameDirector::Instance(world());
    // Nothing shown yet: the first local pack in catalogue order is taken. If there is none, pack
    // stays null and the screen opens with an empty title.
    if (!pack && hub && hub->MetaDataModel) {
        for (const auto& candidate : hub->MetaDataModel->_subCategoryModelList) {
            if (candidate && candidate->IsLocal()) {
                pack = candidate;
                break;
            }
        }
    }
    menus::PutShopInFront(world(), false);
    SubcategorySelectedFromStore();
    if (engine::Object* panel = myCollectionPanel.get()) {
        // A slide begun by Back may still be running. Left alone, it would carry the panel away
        // again and end in ShopOpened, which hides the panel and empties the strip.
        engine::stopTweens(*panel);
        panel->transform().setLocalPosition({0, 0, 0});
    }
    OnSubcategorySelectedUpdateImages(pack, false);
}

void KTMyCollectionMenu::ShowSubCategoryImages() {
    // With this off, the zoom reads from the shown pack and not from PremiumModel. It is reset
    // before the special checks below, so that what they set is kept.
    isZoomEnabled = false;
    // Zoom taps are ignored while this is false, so a tap cannot act on the previous pack's cell
    // during the fill.
    isLoadingComplete = false;
    SetShown(imageName, true);
    SetShown(imagesPanel, true);
    SetShown(_downloadButton, false);
    SetShown(zoomButton, true);
    SetShown(randomPuzzleButton, false);
    if (_currentSubcategory && _currentSubcategory->IsDailyfreeImage()) CheckDailyFreePack();
    if (_currentSubcategory && _currentSubcategory->IsPremiumPack()) CheckPremiumPack();
    // Must come before the strip is filled: it can clear inProgressTab, which the strip receives
    // on the next call.
    DecideTabs();
    if (FilmStripScrollHandler* strip = filmStrip.get())
        strip->UpdateImages(_currentSubcategory, inProgressTab);
    Click();
    if (engine::Text* title = subcategoryName.get())
        title->setText(_currentSubcategory ? Upper(_currentSubcategory->SubCatDisplayName()) : std::string());
}

// Each tab has a plain and a selected object, and one of the two is shown. (true, true) shows
// allImagesSelected with inProgressImages; (false, true) shows allImages with
// inProgressImagesSelected. When the second tab is not offered, only allImagesSelected remains,
// whatever the first argument says.
void KTMyCollectionMenu::ShowTabs(bool allSelected, bool offered) {
    SetShown(allImages, offered && !allSelected);
    SetShown(allImagesSelected, !offered || allSelected);
    SetShown(inProgressImages, offered && allSelected);
    SetShown(inProgressImagesSelected, offered && !allSelected);
}

// A pack without an in-progress tab falls back to all pictures, even if the other tab was chosen.
// If the tab is offered while all pictures are shown, only its own pair needs setting. If it is
// already chosen, ShowTabs has set the objects and nothing changes.
void KTMyCollectionMenu::DecideTabs() {
    GameDirector* hub = GameDirector::Instance(world());
    menus::StripSource source;
    source.pack = _currentSubcategory.get();
    source.states = hub ? hub->puzzleStates.get() : nullptr;
    source.catalogue = hub ? hub->MetaDataModel.get() : nullptr;
    source.premiumImageIndex = hub ? hub->PremiumImageIndex : 0;
    if (!menus::OffersInProgressTab(source)) {
        inProgressTab = false;
        ShowTabs(true, false);
    } else if (!inProgressTab) {
        SetShown(inProgressImages, true);
        SetShown(inProgressImagesSelected, false);
    }
}

void KTMyCollectionMenu::showInProgressImages() {
    showInProgressImages(false);
}

// A tap on the tab already shown does nothing, which saves a needless refill. The flag is set
// before the refill because both DecideTabs and the strip depend on it.
void KTMyCollectionMenu::showInProgressImages(bool isWait) {
    if (inProgressTab) return;
    ShowTabs(false, true);
    inProgressTab = true;
    OnSubcategorySelectedUpdateImages(_currentSubcategory, isWait);
}

void KTMyCollectionMenu::showAllImages() {
    if (!inProgressTab) return;
    ShowTabs(true, true);
    if (FilmStripScrollHandler* strip = filmStrip.get()) strip->StopUpdate = false;
    inProgressTab = false;
    OnSubcategorySelectedUpdateImages(_currentSubcategory, false);
}

// Shows the stored pack again after the usual delay; does nothing if no pack was ever stored.
void KTMyCollectionMenu::LoadPreviousSubcategory() {
    if (!_currentSubcategory) return;
    SetShown(imagesCount, true);
    SetShown(myCollectionPanel, true);
    OnSubcategorySelectedUpdateImages(_currentSubcategory, true);
}

void KTMyCollectionMenu::InitializeImages(Pack subCat) {
    if (FilmStripScrollHandler* strip = filmStrip.get()) strip->InitializeImages(std::move(subCat));
}

void KTMyCollectionMenu::OnImageSelect() {
    // Blocked before the popup is asked for, so that the strip cannot be dragged or tapped again
    // behind it.
    DisableCollectionScroll();
    GameDirector* hub = GameDirector::Instance(world());
    if (SoundFxManager* sound = hub ? hub->soundManager() : nullptr) sound->PlaySelectBackground();
    KTMainMenuHudController* host = menus::PopupHost(world());
    // A missing host counts as a refusal, just like a host whose other popup is still sliding.
    const bool opened = host && (inProgressTab ? host->showInProgressPopup() : host->showDifficultyPopup());
    // A popup that cannot open now must not leave the strip blocked behind nothing.
    if (!opened) EnableCollectionScroll();
}

// Stops both inputs of the strip: taps on the centred cell and dragging of the scroll view. Calls
// are not counted, so a single EnableCollectionScroll undoes several of these.
void KTMyCollectionMenu::DisableCollectionScroll() {
    isDifficultyPanelShown = true;
    if (KTImageCellScript* cell = _currentCell.get()) cell->SetCollider(false);
    if (engine::Object* view = imagesPanel.get()) {
        if (auto* scroll = view->get<engine::ScrollRect>()) scroll->setEnabled(false);
    }
}

void KTMyCollectionMenu::EnableCollectionScroll() {
    isDifficultyPanelShown = false;
    if (KTImageCellScript* cell = _currentCell.get()) cell->SetCollider(true);
    if (engine::Object* view = imagesPanel.get()) {
        if (auto* scroll = view->get<engine::ScrollRect>()) scroll->setEnabled(true);
    }
}

// The picture comes from one of three places: the premium picture's own pack, the day's picture in
// the current pack, or the centred cell's picture. For a pack named "Cats" and ImageId 12 the path
// is the Cats folder, then the ACTUAL_IMAGE folder, then 12.jpg.
void KTMyCollectionMenu::OnZoomButtonPressed() {
    if (!isLoadingComplete) return;
    KTImageCellScript* cell = _currentCell.get();
    GameDirector* hub = GameDirector::Instance(world());
    engine::Object* panel = zoomPanel.get();
    engine::RawImage* image = zoomImage.get();
    if (!cell || !hub || !panel || !image || !_currentSubcategory) return;
    std::string file;
    if (isZoomEnabled) {
        if (!PremiumModel) return;
        file = ImagesFolder(*PremiumModel) + std::to_string(cell->_imageModel.OriginalImageId()) + ".jpg";
    } else if (fortuneImageModel) {
        file = ImagesFolder(*_currentSubcategory) + std::to_string(hub->day) + ".jpg";
    } else {
        file = ImagesFolder(*_currentSubcategory) + std::to_string(cell->ImageId) + ".jpg";
    }
    // The camera, the strip and the panel are touched only after the file is known to exist, so a
    // missing picture leaves the screen usable.
    const platform::DataDir& dir = *hub->Context().dataDir;
    // Asking for a missing picture leaves nothing behind, so it is fetched again when needed.
    if (!Utility::IsFileExistInDocumentDirectory(dir, file)) {
        spdlog::warn("collection: no picture to zoom at {}", file);
        return;
    }
    engine::TexturePtr picture = Utility::RetriveImageTexture(dir, file);
    SetCameraDepth(kZoomDepth);
    Click();
    DisableCollectionScroll();
    panel->setActive(true);
    const glm::vec2 screen = panel->transform().size();
    // The margin counts on both sides: a 1080 by 1920 panel leaves 888 by 1728. An 800 by 600
    // picture keeps its size there, while one 1000 wide is fitted. The lower bound of 1 keeps the
    // room positive on a panel of 192 or less.
    const glm::vec2 room(std::max(screen.x - 2 * kZoomMargin, 1.0f),
                         std::max(screen.y - 2 * kZoomMargin, 1.0f));
    const glm::vec2 native(static_cast<float>(picture->width()), static_cast<float>(picture->height()));
    // At its own size, unless the screen is smaller: then as large as fits.
    const glm::vec2 size = native.x <= room.x && native.y <= room.y ? native : menus::FitInside(native, room);
    image->object().transform().setSize(size);
    menus::ShowPicture(*image, picture);
    if (engine::Object* frame = zoomBG.get()) frame->transform().setSize(size);
    if (auto* group = panel->get<engine::CanvasGroup>()) {
        // Set to zero at once, because the fade starts only after kZoomFadeInDelay and the picture
        // would otherwise flash at its old alpha.
        group->setAlpha(0);
        engine::tween(*panel)
            .fade(*group, 1, kZoomFadeInSeconds)
            .delay(kZoomFadeInDelay)
            .ease(engine::Ease::OutExpo)
            .ignoreTimeScale();
    }
}

// Can be called with no zoom open, as a notification may do: the camera then goes to its shown
// depth and the strip is unblocked.
void KTMyCollectionMenu::RemoveZoomedImage() {
    SetCameraDepth(kShownDepth);
    engine::Object* panel = zoomPanel.get();
    if (auto* group = panel ? panel->get<engine::CanvasGroup>() : nullptr) {
        // A fade-in still under way would work against the new fade on the same group.
        engine::stopTweens(*panel);
        engine::tween(*panel)
            .fade(*group, 0, kZoomFadeOutSeconds)
            .ease(engine::Ease::OutExpo)
            .ignoreTimeScale();
    }
    EnableCollectionScroll();
    if (panel) panel->setActive(false);
    if (engine::RawImage* image = zoomImage.get()) menus::ShowPicture(*image, nullptr);
}

// Relative to the data folder and ending in a slash, so that a file name can be added directly.
std::string KTMyCollectionMenu::ImagesFolder(const KTDataModel::KTSubCategoryModel& pack) const {
    return pack.SubCatName() + "/" + std::string(KTConstants::ACTUAL_IMAGE) + "/";
}

void KTMyCollectionMenu::BackButtonPressed() {
    isbackPressed = true;
    // The next pack opened starts on the tab with all pictures.
    inProgressTab = false;
    // Keeps pictures from being tapped while the screen slides away; the next pack shown lifts the
    // block.
    DisableCollectionScroll();
    Click();
    // A fill still waiting for its delay would otherwise run on the screen being left and put
    // pictures back into the strip.
    cancelInvoke(&KTMyCollectionMenu::ShowSubCategoryImages);
    IKTShopScreen* shop = menus::ShopScreen(world());
    engine::Object* shopPanel = menus::ScreenPanel(world(), menus::kShopCanvas, menus::kMainShopPanel);
    if (FilmStripScrollHandler* strip = filmStrip.get()) strip->HideProgressBar();
    isCollectionMenu = false;
    if (!shop || !shopPanel) {
        // No shop to go back to: home, which rises over this screen and hides it at its end.
        if (HomeScreenViewController* home = menus::Home(world())) {
            home->ReturnFromCollection();
        } else {
            // With neither shop nor home there is no slide to wait for, so the clean-up runs at
            // once.
            ShopOpened();
        }
        return;
    }
    // The shop is in place and active before the slide starts, so that it is there as the
    // collection moves off.
    shopPanel->transform().setLocalPosition({0, 0, 0});
    shopPanel->setActive(true);
    shop->ReturnFromCollection();
    if (engine::Object* panel = myCollectionPanel.get()) {
        engine::tween(*panel)
            .moveLocal({0, menus::kCollectionWaitY, 0}, kSlideSeconds)
            .ease(engine::Ease::InOutSine)
            .then(this, &KTMyCollectionMenu::ShopOpened);
    }
}

// Runs at the end of the Back slide, because emptying the strip or lowering the camera sooner
// would show during the movement. _currentSubcategory is kept, which lets ShowLastPack return to
// the same pack.
void KTMyCollectionMenu::ShopOpened() {
    SetCameraDepth(kLeftDepth);
    SetShown(PremiumUI, false);
    HideTimer();
    if (FilmStripScrollHandler* strip = filmStrip.get()) strip->RemoveImages();
    SetShown(myCollectionPanel, false);
    SetShown(imagesPanel, false);
    menus::PutShopInFront(world(), true);
}

void KTMyCollectionMenu::Unblock() {
    SetShown(_background, false);
    EnableCollectionScroll();
    menus::SetDownloadBlocker(world(), false);
}

// One handler answers both the quit question and the other popups; isQuitGamePopup tells them
// apart. The flag is cleared on either answer, or the next popup's OK would quit the game.
void KTMyCollectionMenu::OKButtonPressed() {
    Click();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    if (isQuitGamePopup) {
        isQuitGamePopup = false;
        GameDirector* hub = GameDirector::Instance(world());
        // The context may have no quit function set; the popup is then just closed.
        if (hub && hub->Context().quit) hub->Context().quit();
        return;
    }
    Unblock();
}

void KTMyCollectionMenu::CloseButtonPressed() {
    Click();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    // Declining to quit only closes the popup. Nothing is unblocked here, so a strip blocked for
    // another reason stays blocked.
    if (isQuitGamePopup) {
        isQuitGamePopup = false;
        return;
    }
    Unblock();
}

void KTMyCollectionMenu::CancelButtonPressed() {
    CloseButtonPressed();
}
