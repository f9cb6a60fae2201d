/*
 * Fills a pooled tile from a pack, loads its picture in routines and turns taps and popup answers
 * into shop actions. UpdateFields stores the pack, sets borders and tags, and starts one picture
 * routine, from the pack's own folder, the cache or the network; all of them end in ShowPicture.
 * The tag buttons go through Ask, which notes the pending action in a flag that OKButtonPressed
 * later reads. UpdateFields mostly switches things on, so a reused tile must pass through
 * SetDefaultState first.
 */
#include "shop/ShopSubcategoryUGUI.h"

#include "catalogue/KTImageModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "core/UtilityStorage.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "menus/PictureFill.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "shop/IKTPackDownloads.h"
#include "shop/PictureFetch.h"
#include "shop/PictureTurns.h"
#include "shop/ShopRules.h"
#include "shop/ShopServices.h"
#include "shop/ShopViewControllerUGUI.h"
#include "shop/download/KTSubcategoryProgress.h"

namespace {

// A reference the template leaves unset is skipped, so a tile may lack optional parts such as the
// snow or the heart.
void Show(engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

void Interactable(engine::Handle<engine::Object>& object, bool on) {
    if (engine::Object* o = object.get())
        if (auto* b = o->get<engine::Button>()) b->setInteractable(on);
}

}  // namespace

std::string ShopSubcategoryUGUI::CacheFile() const {
    // Dereferences the pack, so it must be set. A pack named "Cats" gives kShopCache followed by
    // "Cats.jpg", whatever the day, picture index or resolution the picture was fetched for.
    return std::string(shop::kShopCache) + _subcategoryModel->SubCatName() + ".jpg";
}

void ShopSubcategoryUGUI::UpdateFields(Pack subcatModel, std::string_view element) {
    // A null pack leaves the tile exactly as it was.
    if (!subcatModel) return;
    _subcategoryModel = std::move(subcatModel);
    storeElement = std::string(element);
    const KTDataModel::KTSubCategoryModel& pack = *_subcategoryModel;
    // There is no branch back to the simple border: an ordinary pack relies on SetDefaultState
    // having restored it.
    if (pack.IsPremiumPack()) {
        Show(borderSimple, false);
        Show(borderPremium, true);
        Show(TagPremium, true);
    }
    if (engine::Text* text = label.get()) text->setText(pack.SubCatDisplayName());
    if (engine::RawImage* picture = image.get()) picture->setEnabled(false);
    Show(indicator, true);
    Show(newBG, pack.IsNew());
    // A built-in pack skips the ownership check, so it gets no download, delete or free tag here;
    // its routine marks it as owned instead.
    if (pack.IsLocal()) {
        startRoutine(&ShopSubcategoryUGUI::LoadLocalSubcategory, _subcategoryModel);
    } else {
        CheckIsOwnedAndDownloading(_subcategoryModel);
        LoadImage();
    }
    if (pack.IsPremiumPack()) {
        // The container starts from the zero position that SetDefaultState leaves, waits half a
        // second, then rises to 60 over one second.
        if (engine::Object* top = TopContainer.get()) {
            top->setActive(true);
            engine::tween(*top)
                .moveLocalY(kPremiumRiseY, kPremiumRiseSeconds)
                .delay(kPremiumRiseDelay)
                .ease(engine::Ease::OutQuad);
        }
    }
    if (GameDirector* hub = shop::Hub(world())) {
        if (hub->Configuration()._showSnowInGame) Show(snowObject, true);
        if (hub->Configuration().showHeartsInGame && heartObject && !heartObject->activeSelf())
            Show(heartObject, true);
    }
}

// Runs when the tile is filled and again after a download is queued, so it has to set the tags
// from the current state each time rather than assume they are hidden.
void ShopSubcategoryUGUI::CheckIsOwnedAndDownloading(const Pack& pack) {
    const bool hasPlayer = shop::Player(world()) != nullptr;
    const shop::TileState state = shop::TileStateFor(*pack, hasPlayer, shop::InPackList(world(), *pack),
                                                     shop::OnDevice(world(), *pack));
    isOwned = state.isOwned;
    // The shop gets a handle to this tile, so it can reach the premium tile without searching the
    // rows.
    if (state.registersPremium)
        if (ShopViewControllerUGUI* shopView = shopController.get())
            shopView->PremiumShopView = engine::Handle<ShopSubcategoryUGUI>(this);
    if (state.hideNew) Show(newBG, false);
    Show(freeTag, state.freeLabel);
    // Without a queue in the run nothing can be downloaded, so no tag offers it.
    const bool queue = shop::Downloads(world()) != nullptr;
    Show(deleteTag, state.tag == shop::TileTag::Delete);
    Show(downloadTag, state.tag == shop::TileTag::Download && queue);
    // Must follow the tag lines above, because a running download overrides them: the download tag
    // shows under the overlay even if the state chose another tag, and "FREE" goes away.
    if (pack->IsDownloadinginProgress()) {
        Show(overLay, true);
        Show(downloadTag, true);
        Show(freeTag, false);
        if (KTSubcategoryProgress* slider = progressSlider.get()) {
            slider->object().setActive(true);
            // The tile passes itself as the delegate, whose OnDownloadComplete takes the overlay
            // and slider away again.
            slider->StartProgress(pack, this);
        }
    }
}

engine::Routine ShopSubcategoryUGUI::LoadLocalSubcategory(Pack pack) {
    // The pack is a by-value parameter, so the routine holds its own reference across the waits.
    // The loop then asks once a frame until this tile is granted its picture turn.
    co_await seconds(kSpecialCacheDelay);
    while (!shop::TakePictureTurn(world())) co_await nextFrame();
    const std::string file = pack->SubCatName() + "/" + pack->ThumbURL() + ".jpg";
    ShowPicture(shop::ReadCached(world(), file));
    // Set even when no picture could be read, since ownership of a built-in pack does not depend
    // on its thumbnail.
    isOwned = true;
}

void ShopSubcategoryUGUI::LoadImage() {
    const KTDataModel::KTSubCategoryModel& pack = *_subcategoryModel;
    const bool cached = shop::IsCached(world(), CacheFile());
    // Daily and premium pictures change with the hub's day or picture index while the cache name
    // stays the same. A cached file alone could therefore be an older picture, and it is used only
    // once the pack is also flagged as downloaded.
    if (pack.IsPremiumPack() || pack.IsDailyfreeImage()) {
        if (!pack.isThumbDownloaded || !cached) {
            startRoutine(&ShopSubcategoryUGUI::DownloadImage, _subcategoryModel);
        } else {
            startRoutine(&ShopSubcategoryUGUI::LoadSubcategoryFromLocalStorage, kSpecialCacheDelay);
        }
        return;
    }
    GameDirector* hub = shop::Hub(world());
    const bool loadStoreImages = hub && hub->loadStoreImages;
    // An ordinary pack goes to the network only when connected, not yet flagged, and either store
    // images are wanted or nothing is cached. For example, a cached, unflagged pack with
    // loadStoreImages off is read from disk after 0.9 seconds. With no cached file on this branch,
    // the spinner stays.
    if (!shop::Connected(world()) || pack.isThumbDownloaded || (!loadStoreImages && cached)) {
        if (cached) startRoutine(&ShopSubcategoryUGUI::LoadSubcategoryFromLocalStorage, kCacheDelay);
        return;
    }
    startRoutine(&ShopSubcategoryUGUI::DownloadImage, _subcategoryModel);
}

engine::Routine ShopSubcategoryUGUI::LoadSubcategoryFromLocalStorage(float interval) {
    co_await seconds(interval);
    while (!shop::TakePictureTurn(world())) co_await nextFrame();
    ShowPicture(shop::ReadCached(world(), CacheFile()));
}

engine::Routine ShopSubcategoryUGUI::DownloadImage(Pack pack) {
    GameDirector* hub = shop::Hub(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    // A network can only come from a hub, so past this line the hub is used without another check.
    if (!network) co_return;
    const bool hd = shop::HighResolution(world());
    std::string path;
    if (pack->IsDailyfreeImage()) {
        // On day 12 a high-resolution device asks for "/thumb_s-hd/12.jpg", others for
        // "/thumb_s/12.jpg".
        path = std::string(hd ? "/thumb_s-hd/" : "/thumb_s/") + std::to_string(hub->day) + ".jpg";
    } else if (pack->IsPremiumPack()) {
        const auto& pictures = pack->GetImageModels();
        // A negative index counts as 0, which also keeps the cast to an unsigned type from
        // wrapping. An index past the end, such as 2 with two pictures, ends the routine and
        // leaves the spinner.
        const auto index = static_cast<std::size_t>(std::max(hub->PremiumImageIndex, 0));
        if (index >= pictures.size()) co_return;
        path = std::string(hd ? "/thumb_s-hd/" : "/thumb_s/") + std::to_string(pictures[index].GetImageId()) +
               ".jpg";
    } else {
        // Ordinary packs mark high resolution in the file name, not in the folder.
        path = "/" + pack->ThumbURL() + (hd ? "-hd.jpg" : ".jpg");
    }
    const std::string address = shop::DeliveryAddress(world(), *pack, path);
    // The picture turn is requested only after the transfer has ended, so a slow download never
    // holds a turn while other tiles wait.
    platform::HttpHandle request = network->Http().Get(address);
    while (!request.IsDone()) co_await nextFrame();
    while (!shop::TakePictureTurn(world())) co_await nextFrame();
    engine::TexturePtr picture = shop::TakePicture(request, address);
    if (!picture) co_return;  // the spinner stays; the next build of the row tries again
    ShowPicture(picture);
    // The file is named after the tile's current pack, not the parameter. Both agree because
    // SetDefaultState stops this routine before the tile is given another pack.
    shop::StoreCached(world(), CacheFile(), request);
    // The flag sits on the pack rather than the tile, so it outlasts the tile's return to the pool
    // and spares the next build a download.
    pack->isThumbDownloaded = true;
}

void ShopSubcategoryUGUI::ShowPicture(engine::TexturePtr picture) {
    // Null means the read or download gave nothing; returning before the spinner is hidden keeps
    // the tile looking unfinished instead of blank.
    if (!picture) return;
    Show(indicator, false);
    if (engine::RawImage* raw = image.get()) {
        raw->setEnabled(true);
        menus::ShowPicture(*raw, picture);
    }
}

void ShopSubcategoryUGUI::SubcategorySelected() {
    // During a download a tap does nothing at all, not even the click sound.
    if (!_subcategoryModel || _subcategoryModel->IsDownloadinginProgress()) return;
    shop::Click(world());
    ShopViewControllerUGUI* shopView = shopController.get();
    if (!shopView) return;
    // The device is asked again at tap time, so files deleted or downloaded since the tile was
    // filled are taken into account.
    if (shop::TileOpensCollection(*_subcategoryModel, isOwned, shop::OnDevice(world(), *_subcategoryModel))) {
        shopView->OwnedSubcategorySelected(_subcategoryModel, storeElement);
    } else {
        shopView->SubcategorySelected(_subcategoryModel, storeElement);
    }
}

void ShopSubcategoryUGUI::Ask(bool& flag, std::string_view title, std::string_view message) {
    shop::Click(world());
    // The flag argument refers to one of these three members, so clearing must come before
    // setting. Closing a popup leaves its flag up; if the player declines a download and then taps
    // delete, this line drops isDownload and only isDelete remains for OK.
    isDownload = isArchive = isDelete = false;
    flag = true;
    if (KTPopupController* popups = KTPopupController::Instance(world()))
        popups->ShowTwoButtonPopup(*this, message, title, KTConstants::YES_TEXT, KTConstants::NO_TEXT, true);
}

void ShopSubcategoryUGUI::DownloadPack() {
    Ask(isDownload, KTConstants::DOWNLOAD_TITLE, KTConstants::DOWNLOAD_MESSAGE);
}

void ShopSubcategoryUGUI::DeletePack() {
    Ask(isDelete, KTConstants::DELETE_TITLE, KTConstants::DELETE_MESSAGE);
}

void ShopSubcategoryUGUI::ArchivePack() {
    // The question depends on where the pack is now: an archived pack is asked about coming back,
    // any other about going in.
    const bool archived = _subcategoryModel && shop::Archived(world(), *_subcategoryModel);
    Ask(isArchive, KTConstants::ARCHIVE_TITLE,
        archived ? KTConstants::ARCHIVE_MESSAGE_NO : KTConstants::ARCHIVE_MESSAGE_YES);
}

void ShopSubcategoryUGUI::OKButtonPressed() {
    shop::Click(world());
    // The popup is finished before the action runs, and each branch lowers its flag first, so one
    // answer acts once.
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    if (!_subcategoryModel) return;
    if (isDownload) {
        isDownload = false;
        if (IKTPackDownloads* queue = shop::Downloads(world())) {
            queue->RewardFreePack(_subcategoryModel, true);
            // Reading the state again after queueing brings up the overlay and slider if the pack
            // is now in progress.
            CheckIsOwnedAndDownloading(_subcategoryModel);
        }
    } else if (isArchive) {
        isArchive = false;
        spdlog::info("isArchive");
        SetArchived();
    } else if (isDelete) {
        isDelete = false;
        if (const platform::DataDir* folder = shop::Folder(world()))
            Utility::RemoveSubCatImagesAndThumbC(*folder, _subcategoryModel->SubCatName());
        if (IKTPackDownloads* queue = shop::Downloads(world())) queue->ResetIfShowing(*_subcategoryModel);
        // The tags are swapped directly instead of through the full state check. As in that check,
        // download is offered only when a queue exists.
        Show(deleteTag, false);
        Show(downloadTag, shop::Downloads(world()) != nullptr);
    }
}

void ShopSubcategoryUGUI::CloseButtonPressed() {
    shop::Click(world());
    // Declining leaves the pending flag set; Ask clears it before the next question.
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
}

void ShopSubcategoryUGUI::CancelButtonPressed() {
    CloseButtonPressed();
}

void ShopSubcategoryUGUI::SetArchived() {
    if (engine::RawImage* raw = image.get()) raw->setColor(archivedColor);
    ArchivedSubcategoriesController* archive = shop::Archive(world());
    // Read before the list changes, because both the text and the toggle need the old place: an
    // archived pack moves to "MY PACKS", any other to "ARCHIVE".
    const bool archived = archive && archive->ContainsSubcategory(_subcategoryModel->SubCatId());
    if (engine::Text* text = archivedText.get()) {
        text->setText(archived ? "Moved to\n\"MY PACKS\"" : "Moved to\n\"ARCHIVE\"");
        text->object().setActive(true);
    }
    if (archive) {
        if (archived) {
            archive->RemoveSubcategoryFromArchive(_subcategoryModel->SubCatId());
        } else {
            archive->AddSubcategoryToArchive(_subcategoryModel->SubCatId());
        }
    }
    // The tile stays visible but inert after the move, so a second tap cannot toggle the pack
    // back. SetDefaultState enables the buttons again.
    Interactable(downloadTag, false);
    Interactable(Archive, false);
    Interactable(deleteTag, false);
    if (engine::Button* own = button.get()) own->setInteractable(false);
}

void ShopSubcategoryUGUI::ShowArchiveButton(bool shown) {
    Show(Archive, shown);
    // The glyph is looked up only when the button appears, so it is fresh each time it is shown.
    if (!shown || !_subcategoryModel) return;
    const bool archived = shop::Archived(world(), *_subcategoryModel);
    if (engine::Text* glyph = archiveGlyph.get())
        glyph->setText(archived ? restoreGlyphText : archiveGlyphText);
}

void ShopSubcategoryUGUI::ShowSlider(bool shown) {
    if (KTSubcategoryProgress* slider = progressSlider.get()) slider->object().setActive(shown);
}

void ShopSubcategoryUGUI::OnDownloadComplete(int isDownloadSuccess) {
    Show(overLay, false);
    // Hidden, the slider stops following the pack.
    ShowSlider(false);
    // A failed or cancelled download leaves the tags alone, so the download tag that was up during
    // progress remains for another try.
    if (isDownloadSuccess == kDownloaded) {
        Show(downloadTag, false);
        Show(deleteTag, true);
    }
}

void ShopSubcategoryUGUI::SetDefaultState() {
    // A picture routine still waiting would otherwise put the old pack's picture on the tile's
    // next pack.
    stopAllRoutines();
    isOwned = false;
    if (engine::Object* top = TopContainer.get()) {
        // The rise has to stop before the position is reset, or the running tween would move the
        // container away from zero again.
        engine::stopTweens(*top);
        top->transform().setLocalPosition({0, 0, 0});
        top->setActive(false);
    }
    if (engine::RawImage* raw = image.get()) {
        raw->setTexture(nullptr);
        raw->setEnabled(false);
        // Undoes the grey tint that SetArchived applies, which would otherwise darken the next
        // pack's picture.
        raw->setColor(originalColor);
    }
    if (engine::Text* text = archivedText.get()) text->object().setActive(false);
    Show(overLay, false);
    Show(borderSimple, true);
    Show(borderPremium, false);
    Show(indicator, true);
    for (auto* hidden : {&newBG, &TagPremium, &downloadTag, &deleteTag, &Archive, &freeTag})
        Show(*hidden, false);
    ShowSlider(false);
    Interactable(downloadTag, true);
    Interactable(Archive, true);
    Interactable(deleteTag, true);
    if (engine::Button* own = button.get()) own->setInteractable(true);
    Show(snowObject, false);
    _subcategoryModel.reset();
    shopController.reset();
}
