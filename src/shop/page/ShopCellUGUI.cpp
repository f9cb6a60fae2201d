/*
 * Fills one preview cell with a picture or with the free-pack art. LoadImage picks the path: free
 * art at once, UpdateImage for a cached file, DownloadImage for a missing or forced one. Both
 * routines end in Show, and UpdateImage falls back to DownloadImage when the cached file cannot be
 * used. They read the picture's place from ImageId, so it must be set before either starts.
 */
#include "shop/page/ShopCellUGUI.h"

#include <span>

#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/RawImage.h"
#include "menus/PictureFill.h"
#include "platform/DataDir.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "shop/page/PreviewThumbnails.h"
#include "shop/page/ShopImageCellUGUI.h"
#include "shop/page/ShopImagesControllerUGUI.h"

namespace {

void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

}  // namespace

// A pack for which IsPurchaseItem is false ends here with its art shown and no routine started.
// For other packs the spinner goes on first and stays on until Show turns it off.
void ShopCellUGUI::LoadImage(int index, Pack pack, bool force) {
    if (!pack) return;
    if (!pack->IsPurchaseItem()) {
        SetShown(activityIndicator, false);
        SetShown(freePack, true);
        return;
    }
    SetShown(freePack, false);
    ImageId = index;
    SetShown(activityIndicator, true);
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    const platform::DataDir& dir = *hub->Context().dataDir;
    const std::string cached = shop::page::PreviewFolder(*pack) + "/" + shop::page::PreviewName(index);
    // With `force` the cached file is not even looked for, so a stale preview is never shown in
    // place of the new one.
    if (!force && Utility::IsFileExistInDocumentDirectory(dir, cached))
        startRoutine(&ShopCellUGUI::UpdateImage, pack);
    else
        startRoutine(&ShopCellUGUI::DownloadImage, pack);
}

bool ShopCellUGUI::HasThumbnail() const {
    const engine::RawImage* image = texure.get();
    return image && image->object().activeSelf() && image->texture();
}

// The one place where the spinner stops; a load that fails never gets here, so its cell goes on
// showing the spinner.
void ShopCellUGUI::Show(const engine::TexturePtr& picture) {
    SetShown(activityIndicator, false);
    if (engine::RawImage* image = texure.get()) {
        image->object().setActive(true);
        menus::ShowPicture(*image, picture);
    }
}

// Takes the pack by value: the shared pointer keeps it alive over the frames spent waiting for the
// answer.
engine::Routine ShopCellUGUI::DownloadImage(Pack pack) {
    GameDirector* hub = GameDirector::Instance(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    if (!network) co_return;
    const std::string url =
        shop::page::PreviewUrl(hub->Constants().CLOUD_FRONT_BASE_URL, *pack, hub->IsHDDevice(), ImageId);
    platform::HttpHandle request = network->Http().Get(url);
    while (!request.IsDone()) co_await nextFrame();
    if (const platform::Error* error = request.GetError()) {
        // The spinner keeps turning and nothing is kept: the next build of the page tries again.
        spdlog::info("WWW result {}: {}", url, error->message);
        co_return;
    }
    const std::string& body = request.Body();
    auto picture = engine::Texture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), url);
    // Two checks: the first is for a decode that failed, the second for one that gave an empty
    // pointer, which the `**picture` below must not meet.
    if (!picture || !*picture) {
        // An answer that is not a picture is a failed fetch, and is not kept as one.
        spdlog::warn("pack page: {} is not a picture: {}", url, picture.message());
        co_return;
    }
    // Shown before it is stored, so a failed write costs only the cached copy and the player still
    // sees the picture.
    Show(*picture);
    const platform::DataDir& dir = *hub->Context().dataDir;
    if (auto stored = Utility::SaveTexture(dir, **picture, shop::page::PreviewFolder(*pack),
                                           shop::page::PreviewName(ImageId));
        !stored)
        spdlog::warn("pack page: could not keep {}/{}: {}", shop::page::PreviewFolder(*pack),
                     shop::page::PreviewName(ImageId), stored.message());
}

engine::Routine ShopCellUGUI::UpdateImage(Pack pack) {
    co_await seconds(world().random().range(kMinDecodeDelay, kMaxDecodeDelay));
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) co_return;
    const std::string name = shop::page::PreviewFolder(*pack) + "/" + shop::page::PreviewName(ImageId);
    engine::TexturePtr picture = Utility::RetriveImageTexture(*hub->Context().dataDir, name);
    // RetriveImageTexture can answer with a placeholder instead of null, so both count as
    // unreadable. The download then saves under the same folder and name, replacing the file that
    // failed.
    if (!picture || Utility::IsPlaceholder(*picture)) {
        // The cached file went or is damaged: fetch it again.
        spdlog::warn("pack page: cached preview {} unreadable; fetching it", name);
        startRoutine(&ShopCellUGUI::DownloadImage, pack);
        co_return;
    }
    Show(picture);
}

// Reaches the page through the column, so the column's _shopImagesController has to be set before
// this art is turned on; InitializeTemplate sets it ahead of LoadCells for that reason.
void KTLoadFreePackImage::onEnable() {
    ShopImageCellUGUI* column = shopImageCell.get();
    ShopImagesControllerUGUI* page = column ? column->_shopImagesController.get() : nullptr;
    if (!page) return;
    if (engine::Image* bg = textureBG.get()) bg->setTexture(page->freeBackgroundSprite);
    if (engine::Image* basket = gift.get()) basket->setTexture(page->freeBasketSprite);
}
