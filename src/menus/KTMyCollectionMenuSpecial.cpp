// The collection screen's daily, random and premium pictures: a daily pack shows only today's
// picture, fetched before it can be played; the random button shows a random picture of a random
// daily pack; the premium pack shows its latest released pictures, today's fetched on demand and
// the earlier ones played from their own packs, which the premium panel above the strip opens.
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "core/KTRunContext.h"
#include "core/UtilityShared.h"
#include "core/UtilityStorage.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "menus/FilmStripScrollHandler.h"
#include "menus/IKTShopScreens.h"
#include "menus/KTImageCellScript.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/KTPremiumPackTimer.h"
#include "menus/MenuScreens.h"
#include "menus/PictureFill.h"
#include "menus/PictureStore.h"
#include "platform/Log.h"
#include "services/KTAmplitude.h"
#include "services/SoundFxManager.h"

namespace {

constexpr std::string_view kComingSoonSmall = "comingsoon_small.jpg";
constexpr std::string_view kShopFolder = "Shop/";
constexpr const char* kTapToPlay = "TAP TO PLAY NOW!";
constexpr const char* kTapToGet = "TAP TO GET IT NOW!";
// Where the premium panel shows a pack's picture, and the coming-soon card in its place.
constexpr glm::vec2 kPackPictureAt{0, -28};
constexpr glm::vec2 kPackPictureSize{544, 474};
constexpr glm::vec2 kComingSoonAt{-1, 0};
constexpr glm::vec2 kComingSoonSize{544, 530};
// Download progress comes as a fraction of one; this scales it for the label.
constexpr float kPercent = 100;

// A handle whose object is gone is skipped, so callers can pass panels and icons without testing
// them first.
void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

// Changes ASCII letters alone: bytes from 0x80 up belong to multi-byte UTF-8 characters and must
// stay whole, so "Café" becomes "CAFé". The cast to unsigned char matters because std::toupper is
// undefined for negative values.
std::string Upper(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x80)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The path is relative to the data directory, and both the existence checks and the storing of a
// download go through it, so they agree on the folder.
std::string ImagesFolderOf(const KTDataModel::KTSubCategoryModel& pack) {
    return pack.SubCatName() + "/" + std::string(KTConstants::ACTUAL_IMAGE);
}

}  // namespace

// Called when the pack's picture is about to be replaced or is not on disk, since progress saved
// for another picture would not fit the new one.
void KTMyCollectionMenu::DropSavedProgress(const KTDataModel::KTSubCategoryModel& pack) {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    // Both act only for the daily and the premium pack, whose saves go when their picture changes.
    Utility::RemoveAllFileWithPrefix(*hub->Context().dataDir, pack.SubCatName());
    hub->RemoveSubcategoryFromGameState(pack.SubCatName());
}

// Decides which picture the daily pack stands for and whether it must be fetched. It sets
// freeImageName, which DownloadImage later puts at the end of the address, so it has to run before
// a download starts.
void KTMyCollectionMenu::CheckDailyFreePack() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !_currentSubcategory) return;
    CheckAndShowFortuneButton();
    // A picture drawn by FortuneSubcategoryImage goes before the day's own: with id 12 drawn on
    // day 5 the name is "12.jpg", with none drawn it is "5.jpg".
    freeImageName = std::to_string(fortuneImageModel ? fortuneImageModel->GetImageId() : hub->day) + ".jpg";
    const std::string file = ImagesFolderOf(*_currentSubcategory) + "/" + freeImageName;
    // A changed date asks for a new download even if a file of that name is already on disk.
    // Zooming is hidden along with it, as there is no current picture to enlarge.
    if (hub->isDateChanged || !Utility::IsFileExistInDocumentDirectory(*hub->Context().dataDir, file)) {
        SetShown(_downloadButton, true);
        SetShown(zoomButton, false);
        DropSavedProgress(*_currentSubcategory);
    }
}

// The premium counterpart of CheckDailyFreePack: it sets freeImageName from today's entry in the
// pack. It does not show the download button, and a missing file alone is what drops the saves.
void KTMyCollectionMenu::CheckPremiumPack() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !_currentSubcategory) return;
    // Has to come before PremiumImageIndex is read, because the search is what sets that index.
    if (KTPremiumPackTimer* timer = hub->Service<KTPremiumPackTimer>()) timer->FindPremiumImage();
    const auto& pictures = _currentSubcategory->GetImageModels();
    // The clamp comes before the cast: an index of -1 becomes 0, where a direct cast would give a
    // huge number. An index past the end returns below and leaves freeImageName as it was.
    const auto today = static_cast<std::size_t>(std::max(hub->PremiumImageIndex, 0));
    if (today >= pictures.size()) return;
    freeImageName = std::to_string(pictures[today].GetImageId()) + ".jpg";
    const std::string file = ImagesFolderOf(*_currentSubcategory) + "/" + freeImageName;
    if (!Utility::IsFileExistInDocumentDirectory(*hub->Context().dataDir, file)) {
        SetShown(zoomButton, false);
        DropSavedProgress(*_currentSubcategory);
    }
}

void KTMyCollectionMenu::DownloadFreeImageOnCButtonClick() {
    // With no tapped cell remembered, ImageDownloadSuccess stores the picture without opening the
    // difficulty popup.
    FreeImageCell.reset();
    DownloadImage();
}

void KTMyCollectionMenu::DownloadFreeImageOnCellClick(KTImageCellScript& cellScript) {
    // Remembered as a handle, so the cell may be gone by the time the download ends;
    // ImageDownloadSuccess looks it up again before using it.
    FreeImageCell = engine::Handle<KTImageCellScript>(&cellScript);
    DownloadImage();
}

// Starts the fetch of freeImageName and locks the screen until an answer comes. The result arrives
// later through UpdateDownloadProgress and then ImageDownloadSuccess or ImageDownloadFailed, so
// the current pack and file name must already be set.
void KTMyCollectionMenu::DownloadImage() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !_currentSubcategory) return;
    SetShown(_background, true);
    menus::SetDownloadBlocker(world(), true);
    KTNetworkPlugin::KTNetworkController* network = hub->Network();
    // This exit comes before the back key and the strip are locked, so without a connection there
    // is nothing of that kind to undo.
    if (!network || !network->isConnected) {
        if (KTPopupController* popups = KTPopupController::Instance(world()))
            popups->ShowSingleButtonPopup(*this, KTConstants::NO_INTERNET_CONNECTION,
                                          KTConstants::OH_NO_TITLE, KTConstants::OK_TEXT, false, true, false);
        return;
    }
    hub->isBackButtonEnabled = false;
    SetShown(_progressBar, true);
    // The bar and its label start from zero, or they would show where the last download ended
    // until the first report arrives.
    if (engine::Slider* slider = _progressSlider.get()) slider->setValueWithoutNotify(0);
    if (engine::Text* text = _progressText.get()) text->setText("0%");
    if (KTMainMenuHudController* host = menus::PopupHost(world())) host->isAnimComplete = false;
    DisableCollectionScroll();
    // The address is the pack's directory, the folder for the device's resolution and the file
    // name, for example the directory followed by "/images-hd/5.jpg".
    const std::string folder = hub->IsHDDevice() ? "/images-hd/" : "/images/";
    network->DownloadDailyFreeImage(_currentSubcategory->DirectoryURL() + folder + freeImageName, *this);
}

void KTMyCollectionMenu::UpdateDownloadProgress(float progress) {
    engine::Object* bar = _progressBar.get();
    // Reports that come after the bar has been hidden are dropped. The percentage is cut, not
    // rounded: 0.456 shows as "45%".
    if (!bar || !bar->activeInHierarchy()) return;
    if (engine::Slider* slider = _progressSlider.get()) slider->setValueWithoutNotify(progress);
    if (engine::Text* text = _progressText.get())
        text->setText(std::to_string(static_cast<int>(progress * kPercent)) + "%");
}

// Stores the picture first and unlocks the screen afterwards, so the controls come back with the
// file already on disk. A null texture, or no current pack, ends the call before anything is
// changed.
void KTMyCollectionMenu::ImageDownloadSuccess(engine::TexturePtr tex) {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !_currentSubcategory || !tex) return;
    // A drawn picture is saved under the day's number and not its own: id 12 fetched on day 5 is
    // stored as "5.jpg".
    const std::string name = fortuneImageModel ? std::to_string(hub->day) + ".jpg" : freeImageName;
    // The new picture is stored before the old one goes; one that cannot be stored is a failed
    // download, and the picture there was stays.
    if (auto stored = menus::ReplaceFolderPicture(*hub->Context().dataDir, *tex,
                                                  ImagesFolderOf(*_currentSubcategory), name);
        !stored) {
        spdlog::error("collection: could not store {}: {}", name, stored.message());
        ImageDownloadFailed();
        return;
    }
    hub->isBackButtonEnabled = true;
    const bool daily = _currentSubcategory->IsDailyfreeImage();
    if (daily) CheckAndShowFortuneButton();
    SetShown(_downloadButton, false);
    if (KTMainMenuHudController* host = menus::PopupHost(world())) host->isAnimComplete = true;
    SetShown(_progressBar, false);
    SetShown(_background, false);
    menus::SetDownloadBlocker(world(), false);
    EnableCollectionScroll();
    // The zoom button and the hub's date handling concern the daily pack alone. The date call
    // waits until the picture is stored, so a failed store never reaches it.
    if (daily) {
        SetShown(zoomButton, true);
        hub->DetIsDateChangedAfterDownloadingImage();
    }
    // Set when the download began with a tap on a cell, which then goes straight on to the choice
    // of difficulty. The picture id comes from the centred cell, and both cells must still exist.
    KTImageCellScript* tapped = FreeImageCell.get();
    KTImageCellScript* centred = _currentCell.get();
    if (tapped && centred) tapped->ShowDifficultyPopup(_currentSubcategory, centred->ImageId);
}

// Also the way out when a picture arrived but could not be stored. The hub is tested apart from
// the rest, so the bar is hidden and the popup shown even without one.
void KTMyCollectionMenu::ImageDownloadFailed() {
    GameDirector* hub = GameDirector::Instance(world());
    if (hub) hub->isBackButtonEnabled = true;
    SetShown(_progressBar, false);
    if (KTMainMenuHudController* host = menus::PopupHost(world())) host->isAnimComplete = true;
    if (KTPopupController* popups = KTPopupController::Instance(world()))
        popups->ShowSingleButtonPopup(*this, KTConstants::DAILY_FREE_DOWNLOAD_FAILED,
                                      KTConstants::OH_NO_TITLE, KTConstants::OK_TEXT, false, true, false);
}

// Needs both the general switch and the one for the current user. It can show the button but does
// not hide it when a switch is off.
void KTMyCollectionMenu::CheckAndShowFortuneButton() {
    GameDirector* hub = GameDirector::Instance(world());
    if (hub && hub->IsFeatureRandomPuzzleForAdEnabled() && hub->IsFeatureRandomForAdForCurrentUserEnabled())
        SetShown(randomPuzzleButton, true);
}

// Draws a pack, then a picture within it, and reopens the collection on that pack. The pictures
// are built later by ShowSubCategoryImages, so everything it depends on has to be set before the
// delay runs out.
void KTMyCollectionMenu::FortuneSubcategoryImage() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !hub->MetaDataModel) return;
    hub->wasRandom = true;
    KTDataModel::KTSubCategoryList candidates = hub->MetaDataModel->RandomFreeCandidates();
    if (candidates.empty()) return;
    // The upper bound has to be exclusive for the index to stay inside the list: three candidates
    // give 0, 1 or 2. The empty list is turned away above, and an empty pack below, so neither
    // draw has an empty range.
    Pack pack =
        candidates[static_cast<std::size_t>(world().random().range(0, static_cast<int>(candidates.size())))];
    if (!pack || pack->GetImageModels().empty()) return;
    const auto& pictures = pack->GetImageModels();
    fortuneImageModel =
        pictures[static_cast<std::size_t>(world().random().range(0, static_cast<int>(pictures.size())))];
    SetShown(imagesCount, true);
    isCollectionMenu = true;
    // The strip is emptied before the panel appears, so it does not open on the pictures of the
    // pack shown before.
    if (FilmStripScrollHandler* strip = filmStrip.get()) strip->RemoveImages();
    SetShown(myCollectionPanel, true);
    EnableCollectionScroll();
    // Must be false again before the delayed steps run: ShowUI, ShowTimerForPremiumImage and
    // ShowStaticText do nothing while it is true.
    isbackPressed = false;
    _currentSubcategory = std::move(pack);
    // Cancelling first leaves one pending call however often the button is pressed.
    cancelInvoke(&KTMyCollectionMenu::ShowSubCategoryImages);
    invoke(&KTMyCollectionMenu::ShowSubCategoryImages, kShowDelay);
}

// Fits the panel above the strip to one premium picture. If the picture has a pack of its own, the
// panel offers that pack; otherwise it shows the coming-soon card. PremiumModel is set or cleared
// here and decides what a tap on the panel opens.
void KTMyCollectionMenu::AdjustPremiumUI(const KTDataModel::KTImageModel& model, Pack subModel,
                                         bool isActive) {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    const platform::DataDir& dir = *hub->Context().dataDir;
    engine::RawImage* picture = PremiumImage.get();
    if (!model.PremiumCatID().empty() && subModel) {
        PremiumModel = subModel;
        SetShown(NamePlaceHolder, true);
        if (engine::Text* name = SubCatName.get()) name->setText(Upper(subModel->SubCatDisplayName()));
        if (picture) {
            picture->object().transform().setAnchoredPosition(kPackPictureAt);
            picture->object().transform().setSize(kPackPictureSize);
            menus::ShowPicture(*picture,
                               Utility::RetriveImageTexture(
                                   dir, std::string(kShopFolder) + subModel->SubCatName() + ".jpg"));
        }
        // True for today's picture, whose name CheckPremiumPack put in freeImageName: id 42
        // matches "42.jpg". It lies in the premium pack's own folder, so zooming depends on that
        // file being there. For other pictures the button follows isActive, reversed.
        if (freeImageName == std::to_string(model.GetImageId()) + ".jpg") {
            const bool present =
                _currentSubcategory && Utility::IsFileExistInDocumentDirectory(
                                           dir, ImagesFolderOf(*_currentSubcategory) + "/" + freeImageName);
            if (present) isZoomEnabled = false;
            SetShown(zoomButton, present);
        } else {
            if (!isActive) isZoomEnabled = true;
            SetShown(zoomButton, !isActive);
        }
        // Three cases: a pack bought and on disk invites play with no icon, one bought but not on
        // disk shows the download icon, and one not bought shows the store icon.
        // OnPremiumSubcategoryClicked divides its paths the same way.
        if (Utility::IsPurchased(hub->UserModel.get(), *subModel)) {
            SetShown(StoreIcon, false);
            const bool downloaded = Utility::IsDownloaded(dir, *subModel);
            SetShown(DownloadIcon, !downloaded);
            if (engine::Text* call = TapToPlay.get()) call->setText(downloaded ? kTapToPlay : kTapToGet);
        } else {
            SetShown(StoreIcon, true);
            SetShown(DownloadIcon, false);
            if (engine::Text* call = TapToPlay.get()) call->setText(kTapToGet);
        }
        return;
    }
    // Clearing it makes a tap on the coming-soon card do nothing, since
    // OnPremiumSubcategoryClicked returns without a pack.
    PremiumModel = nullptr;
    SetShown(NamePlaceHolder, false);
    SetShown(zoomButton, false);
    if (picture) {
        picture->object().transform().setAnchoredPosition(kComingSoonAt);
        picture->object().transform().setSize(kComingSoonSize);
        menus::ShowPicture(*picture, Utility::RetriveImageTexture(dir, kComingSoonSmall));
    }
}

void KTMyCollectionMenu::ShowPremiumUI() {
    invoke(&KTMyCollectionMenu::ShowUI, kPremiumPanelDelay);
}

void KTMyCollectionMenu::ShowUI() {
    // The player may have pressed back during the delay. The pending call is not cancelled, so the
    // test here keeps the panel from appearing over another screen.
    if (!isbackPressed) SetShown(PremiumUI, true);
}

// A pack that is owned and on disk opens right here in the collection. Any other slides the pack
// page in, and SubcategoryLoaded fills that page once the slide is over.
void KTMyCollectionMenu::OnPremiumSubcategoryClicked() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!PremiumModel || !hub) return;
    if (Utility::IsPurchasedAndDownloaded(*hub->Context().dataDir, hub->UserModel.get(), *PremiumModel)) {
        SubcategorySelectedFromStore();
        OnSubcategorySelectedUpdateImages(PremiumModel, true);
        return;
    }
    engine::Object* page = menus::ScreenPanel(world(), menus::kShopCanvas, menus::kPackPagePanel);
    // Both the panel and its page object are looked for before anything is hidden, so if one is
    // missing the collection stays as it was.
    if (!page || !menus::PackPage(world())) {
        spdlog::info("collection: no pack page to open {} on", PremiumModel->SubCatName());
        return;
    }
    SetShown(PremiumUI, false);
    HideTimer();
    Click();
    // Moved to its waiting height before it is activated, so it is not seen for a moment at the
    // place where it last stood.
    page->transform().setLocalPosition({0, menus::kScreenWaitY, 0});
    page->setActive(true);
    hub->IsCameFromStore = true;
    menus::PutShopInFront(world(), true);
    isCollectionMenu = false;
    engine::tween(*page)
        .moveLocal({0, 0, 0}, kPackPageSlideSeconds)
        .ease(engine::Ease::InOutSine)
        .then(this, &KTMyCollectionMenu::SubcategoryLoaded);
}

// Runs when the slide ends. The panel and the timer are hidden once more because a delayed call
// may have shown them during the slide, and PremiumModel is tested again because AdjustPremiumUI
// may have cleared it.
void KTMyCollectionMenu::SubcategoryLoaded() {
    SetShown(PremiumUI, false);
    SetShown(PremiumImageTimer, false);
    if (!PremiumModel) return;
    KTAmplitude::PackSelectedEvent(world(), PremiumModel->SubCatName(), KTConstants::SCREEN_COLLECTION,
                                   KTConstants::PREMIUM_ELEMENT, true);
    if (IKTPackPage* packPage = menus::PackPage(world()))
        packPage->InitiaizeSubcategory(PremiumModel, nullptr);
    // The collection is hidden last, after the page has covered it, so no gap shows during the
    // slide.
    SetShown(myCollectionPanel, false);
    SetShown(imagesPanel, false);
}

// The countdown and the static text share one background and exclude each other; ShowStaticText
// makes the opposite choice. Both hold still after a back press, so a late call cannot bring them
// up again.
void KTMyCollectionMenu::ShowTimerForPremiumImage() {
    if (isbackPressed) return;
    SetShown(TimerBG, true);
    SetShown(PremiumImageTimer, true);
    SetShown(StaticText, false);
}

void KTMyCollectionMenu::ShowStaticText() {
    if (isbackPressed) return;
    SetShown(TimerBG, true);
    SetShown(StaticText, true);
    SetShown(PremiumImageTimer, false);
}

void KTMyCollectionMenu::HideTimer() {
    SetShown(TimerBG, false);
    SetShown(PremiumImageTimer, false);
    SetShown(StaticText, false);
}

// Hides the timer for either value. True also blocks the premium panel, the countdown and the
// static text until the state is set to false.
void KTMyCollectionMenu::SetBackButtonState(bool stat) {
    isbackPressed = stat;
    HideTimer();
}
