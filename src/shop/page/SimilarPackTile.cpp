/*
 * Fills a tile for one pack and downloads its picture without blocking the frame. UpdateFields
 * keeps the pack and page and starts FetchPicture, which waits frame by frame for the answer.
 * OnTap later hands the kept pack to the page.
 */
#include "shop/page/SimilarPackTile.h"

#include <span>

#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "menus/PictureFill.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "shop/page/PackPageRules.h"
#include "shop/page/ShopImagesControllerUGUI.h"

void SimilarPackTile::UpdateFields(std::shared_ptr<KTDataModel::KTSubCategoryModel> pack,
                                   engine::Handle<ShopImagesControllerUGUI> page) {
    pack_ = std::move(pack);
    page_ = page;
    if (!pack_) return;
    if (engine::Text* text = title.get()) text->setText(shop::page::TitleText(pack_->SubCatDisplayName()));
    // A tile filled again may still be fetching the earlier pack's picture; stopping that routine
    // first keeps a late answer from covering the new one.
    stopRoutine(&SimilarPackTile::FetchPicture);
    startRoutine(&SimilarPackTile::FetchPicture);
}

void SimilarPackTile::OnTap() {
    ShopImagesControllerUGUI* page = page_.get();
    if (page && pack_) page->LoadSubcategory(pack_);
}

engine::Routine SimilarPackTile::FetchPicture() {
    GameDirector* hub = GameDirector::Instance(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    if (!network || !pack_) co_return;
    // With directory "cats" and thumb "t1", an HD device asks for the base address plus
    // /cats/t1-hd.jpg, other devices for /cats/t1.jpg.
    const std::string url = hub->Constants().CLOUD_FRONT_BASE_URL + "/" + pack_->DirectoryURL() + "/" +
                            pack_->ThumbURL() + (hub->IsHDDevice() ? "-hd.jpg" : ".jpg");
    platform::HttpHandle request = network->Http().Get(url);
    while (!request.IsDone()) co_await nextFrame();
    if (const platform::Error* error = request.GetError()) {
        spdlog::info("pack page: similar pack picture {}: {}", url, error->message);
        co_return;
    }
    const std::string& body = request.Body();
    auto decoded = engine::Texture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), url);
    if (!decoded || !decoded.value) {
        spdlog::warn("pack page: {} is not a picture: {}", url, decoded.error);
        co_return;
    }
    // Reached only with a decoded picture, so a failed download or decode leaves the spinner as it
    // was.
    if (engine::Object* s = spinner.get()) s->setActive(false);
    if (engine::RawImage* image = picture.get()) menus::ShowPicture(*image, decoded.value);
}
