/*
 * Fills one pack tile and loads its thumbnail by one of two routines, chosen by whether the cache
 * holds the file. Both wait for a picture turn before they touch the texture, so tiles filled
 * together do not all do that work at once. The tap handler takes one of two paths, depending on
 * whether the hub has a gamePlayManager.
 */
#include "shop/KTRecomendedPackItem.h"

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "menus/PictureFill.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "shop/PictureFetch.h"
#include "shop/PictureTurns.h"
#include "shop/ShopServices.h"
#include "shop/page/ShopImagesControllerUGUI.h"

namespace {

// Reading and storing both build the name here, so a fetched thumbnail is found again next time.
// It holds no resolution, so the HD picture is stored under the same name.
std::string CacheFile(const KTDataModel::KTSubCategoryModel& pack) {
    return std::string(shop::kShopCache) + pack.SubCatName() + ".jpg";
}

}  // namespace

void KTRecomendedPackItem::awake() {
    handleMessage("UpdateFields", &KTRecomendedPackItem::UpdateFieldsWithId);
}

// An unknown id leaves the tile as it was; the warning is the only sign of it.
void KTRecomendedPackItem::UpdateFieldsWithId(std::string packId) {
    GameDirector* hub = shop::Hub(world());
    auto pack = hub && hub->MetaDataModel ? hub->MetaDataModel->GetSubcategoryWithId(packId) : nullptr;
    if (!pack) {
        spdlog::warn("recommended pack tile: no pack {} in the catalogue", packId);
        return;
    }
    UpdateFields(std::move(pack));
}

void KTRecomendedPackItem::UpdateFields(std::shared_ptr<KTDataModel::KTSubCategoryModel> model) {
    if (!model) return;
    subcategoryModel = std::move(model);
    if (subcategoryModel->IsNew())
        if (engine::Object* tag = newTag.get()) tag->setActive(true);
    if (engine::Text* title = text.get()) title->setText(subcategoryModel->SubCatDisplayName());
    if (shop::IsCached(world(), CacheFile(*subcategoryModel))) {
        startRoutine(&KTRecomendedPackItem::LoadSubcategoryFromLocalStorage, kCacheDelay);
    } else {
        startRoutine(&KTRecomendedPackItem::DownloadImage, subcategoryModel);
    }
}

// The pack is read from the tile after the waits, not passed in, so the picture belongs to
// whatever pack the tile holds by then.
engine::Routine KTRecomendedPackItem::LoadSubcategoryFromLocalStorage(float interval) {
    co_await seconds(interval);
    while (!shop::TakePictureTurn(world())) co_await nextFrame();
    if (subcategoryModel) ShowPicture(shop::ReadCached(world(), CacheFile(*subcategoryModel)));
}

// The shared pointer parameter keeps the pack alive across the waits, even if the tile is given
// another one meanwhile.
engine::Routine KTRecomendedPackItem::DownloadImage(std::shared_ptr<KTDataModel::KTSubCategoryModel> subcat) {
    GameDirector* hub = shop::Hub(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    if (!network) co_return;
    // For a ThumbURL of "abc" the path ends in "/abc-hd.jpg" in high resolution and in "/abc.jpg"
    // otherwise.
    const std::string address = shop::DeliveryAddress(
        world(), *subcat, "/" + subcat->ThumbURL() + (shop::HighResolution(world()) ? "-hd.jpg" : ".jpg"));
    platform::HttpHandle request = network->Http().Get(address);
    while (!request.IsDone()) co_await nextFrame();
    while (!shop::TakePictureTurn(world())) co_await nextFrame();
    // The turn is awaited after the request has finished, so a slow download does not hold a turn
    // while other tiles wait.
    engine::TexturePtr picture = shop::TakePicture(request, address);
    if (!picture) co_return;  // the indicator stays for the tile's life
    ShowPicture(picture);
    shop::StoreCached(world(), CacheFile(*subcat), request);
}

void KTRecomendedPackItem::ShowPicture(engine::TexturePtr picture) {
    if (!picture) return;
    if (engine::Object* spinner = indicator.get()) spinner->setActive(false);
    if (engine::RawImage* raw = image.get()) {
        raw->setEnabled(true);
        menus::ShowPicture(*raw, picture);
    }
}

// A tile that was never filled ignores the tap.
void KTRecomendedPackItem::OpenSubcategory() {
    if (!subcategoryModel) return;
    GameDirector* hub = shop::Hub(world());
    if (hub && hub->gamePlayManager) {
        // The pack's id goes to the hub because this tile goes away with the scene. The marks are
        // set before SaveGameState and the load comes last, so the saving is asked for before the
        // scene change.
        hub->IsSubcategoryTaped = true;
        hub->SubcategoryTaped = subcategoryModel->SubCatId();
        shop::Click(world());
        hub->isGamePlayed = true;
        hub->SaveGameState();
        world().loadScene(KTConstants::EMPTY_SCENE_1);
        return;
    }
    // On the pack page: the page fades its strip and swaps to this pack, remembering the one it
    // leaves for Back.
    engine::Object* page = world().findWithTag(ShopImagesControllerUGUI::kTag);
    if (!page) return;
    if (auto* packPage = page->getInChildren<ShopImagesControllerUGUI>(true))
        packPage->LoadSubcategory(subcategoryModel);
}
