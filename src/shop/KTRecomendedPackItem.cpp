#include "shop/KTRecomendedPackItem.h"

#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "menus/IKTShopScreens.h"
#include "menus/PictureFill.h"
#include "platform/HttpClient.h"
#include "shop/PictureFetch.h"
#include "shop/ShopServices.h"

namespace {

std::string CacheFile(const KTDataModel::KTSubCategoryModel& pack) {
    return std::string(shop::kShopCache) + pack.SubCatName() + ".jpg";
}

}  // namespace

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

engine::Routine KTRecomendedPackItem::LoadSubcategoryFromLocalStorage(float interval) {
    co_await seconds(interval);
    if (subcategoryModel) ShowPicture(shop::ReadCached(world(), CacheFile(*subcategoryModel)));
}

engine::Routine KTRecomendedPackItem::DownloadImage(std::shared_ptr<KTDataModel::KTSubCategoryModel> subcat) {
    GameDirector* hub = shop::Hub(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    if (!network) co_return;
    const std::string address = shop::DeliveryAddress(
        world(), *subcat, "/" + subcat->ThumbURL() + (shop::HighResolution(world()) ? "-hd.jpg" : ".jpg"));
    platform::HttpHandle request = network->Http().Get(address);
    while (!request.IsDone()) co_await nextFrame();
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

void KTRecomendedPackItem::OpenSubcategory() {
    if (!subcategoryModel) return;
    GameDirector* hub = shop::Hub(world());
    if (hub && hub->gamePlayManager) {
        hub->IsSubcategoryTaped = true;
        hub->SubcategoryTaped = subcategoryModel->SubCatId();
        shop::Click(world());
        hub->isGamePlayed = true;
        hub->SaveGameState();
        world().loadScene(KTConstants::EMPTY_SCENE_1);
        return;
    }
    engine::Object* page = world().findWithTag(kPackPageTag);
    if (!page) return;
    if (IKTPackPage* packPage = page->getInChildren<IKTPackPage>(true))
        packPage->InitiaizeSubcategory(subcategoryModel, nullptr);
}
