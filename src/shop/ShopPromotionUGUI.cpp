/*
 * Shows one promotion as a banner and answers a tap on it. UpdateFields sets the texts and the
 * spinner, then starts at most one routine: LoadLocalImage for the cache or DownloadImage for the
 * network. Both end in ShowPicture or ShowUnavailable, which put the spinner away. `localName`
 * names the cache file for both, so it must be set before either starts.
 */
#include "shop/ShopPromotionUGUI.h"

#include "catalogue/KTBundleItemModel.h"
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTPromotionModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/UtilityStorage.h"
#include "engine/core/Object.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "menus/PictureFill.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Unicode.h"
#include "services/KTAmplitude.h"
#include "shop/PictureFetch.h"
#include "shop/PictureTurns.h"
#include "shop/ShopServices.h"
#include "shop/ShopViewControllerUGUI.h"

namespace {

void SetText(engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

}  // namespace

// A pack named "Cats" gives "Promotion/Cats.jpg"; bundles use their bundle name in the same
// folder.
std::string ShopPromotionUGUI::CacheFile() const {
    return std::string(shop::kPromotionCache) + localName + ".jpg";
}

void ShopPromotionUGUI::UpdateFields(const KTDataModel::KTPromotionModel& promotion,
                                     std::shared_ptr<KTDataModel::KTSubCategoryModel> pack) {
    promotionImage = promotion.PromotionImage();
    SetText(nameCategory, promotion.PromotionPackName());
    if (promotion.FeaturedLabel().empty()) {
        if (engine::Object* bg = featuredBg.get()) bg->setActive(false);
        SetText(featuredLabel, "");
    } else {
        SetText(featuredLabel, promotion.FeaturedLabel());
    }
    // The image stays off until ShowPicture has something to draw, so the banner shows only the
    // spinner meanwhile.
    if (engine::RawImage* raw = image.get()) raw->setEnabled(false);
    if (engine::Object* spinner = indicator.get()) spinner->setActive(true);
    if (engine::Object* face = unavailable.get()) face->setActive(false);
    const bool connected = shop::Connected(world());
    if (promotion.IsBundleItem()) {
        KTDataModel::KTMetaDataModel* catalogue = shop::Catalogue(world());
        _bundleItemModel = catalogue ? catalogue->GetBundleItemWithId(promotion.PromotionPackId()) : nullptr;
        if (!_bundleItemModel) return;
        localName = _bundleItemModel->BundleName();
        SetText(title, _bundleItemModel->BundleName());
        SetText(puzzleCount, std::to_string(_bundleItemModel->PuzzleCount()) + " puzzles");
        // Without a connection only the cache is tried, whatever the flag says; if nothing is
        // there, the banner ends as unavailable.
        if (!connected || _bundleItemModel->IsBundleThumbDownloaded) {
            startRoutine(&ShopPromotionUGUI::LoadLocalImage);
            return;
        }
    } else {
        _subcatModel = std::move(pack);
        if (!_subcatModel) return;
        localName = _subcatModel->SubCatName();
        SetText(title, platform::text::ToUpper(_subcatModel->SubCatDisplayName()));
        SetText(puzzleCount, std::to_string(_subcatModel->GetImageModels().size()) + " puzzles");
        isOwned = shop::InPackList(world(), *_subcatModel);
        if (_subcatModel->isPromotionThumbDownloaded || !connected) {
            startRoutine(&ShopPromotionUGUI::LoadLocalImage);
            return;
        }
    }
    // Reached only when connected and with the downloaded flag unset. A file from an earlier run
    // may still be there, so the disk is asked before anything is fetched.
    if (shop::IsCached(world(), CacheFile())) {
        startRoutine(&ShopPromotionUGUI::LoadLocalImage);
    } else {
        startRoutine(&ShopPromotionUGUI::DownloadImage, promotionImage);
    }
}

engine::Routine ShopPromotionUGUI::LoadLocalImage() {
    co_await seconds(kCacheDelay);
    while (!shop::TakePictureTurn(world())) co_await nextFrame();
    engine::TexturePtr picture = shop::ReadCached(world(), CacheFile());
    if (!picture) {
        ShowUnavailable("nothing usable is cached");
        co_return;
    }
    ShowPicture(picture);
}

// The address comes by value, so the routine keeps its own copy across the waits. A turn is asked
// for only after the reply has come, so a slow download uses up no frame's share.
engine::Routine ShopPromotionUGUI::DownloadImage(std::string address) {
    GameDirector* hub = shop::Hub(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    if (!network || address.empty()) {
        ShowUnavailable(address.empty() ? "the promotion names no picture" : "no network");
        co_return;
    }
    platform::HttpHandle request = network->Http().Get(address);
    while (!request.IsDone()) co_await nextFrame();
    while (!shop::TakePictureTurn(world())) co_await nextFrame();
    engine::TexturePtr picture = shop::TakePicture(request, address);
    if (!picture) {
        // Nothing is cached, so the next build of the row tries again.
        ShowUnavailable(address);
        co_return;
    }
    ShowPicture(picture);
    // Only a reply that decoded gets this far, which is what StoreCached relies on.
    shop::StoreCached(world(), CacheFile(), request);
    if (_subcatModel) _subcatModel->isPromotionThumbDownloaded = true;
    if (_bundleItemModel) {
        // The bundle is looked up again by its id, and nothing is marked if the catalogue no
        // longer has it.
        if (KTDataModel::KTMetaDataModel* catalogue = shop::Catalogue(world()))
            if (auto* bundle = catalogue->GetBundleItemWithId(_bundleItemModel->BundleId()))
                bundle->IsBundleThumbDownloaded = true;
    }
}

void ShopPromotionUGUI::ShowPicture(engine::TexturePtr picture) {
    if (!picture) return;
    if (engine::Object* spinner = indicator.get()) spinner->setActive(false);
    if (engine::Object* face = unavailable.get()) face->setActive(false);
    if (engine::RawImage* raw = image.get()) {
        raw->setEnabled(true);
        menus::ShowPicture(*raw, picture);
    }
}

// Swaps the spinner for the unavailable face. The reason goes to the log only, not to the player.
void ShopPromotionUGUI::ShowUnavailable(std::string_view why) {
    spdlog::info("shop: the banner picture of {} is not to be had ({})", localName, why);
    if (engine::Object* spinner = indicator.get()) spinner->setActive(false);
    if (engine::Object* face = unavailable.get()) face->setActive(true);
}

void ShopPromotionUGUI::SubcategorySelected() {
    shop::Click(world());
    // A bundle banner sets no _subcatModel, so a tap on it ends here, as does a tap while the pack
    // is still downloading.
    if (!_subcatModel || _subcatModel->IsDownloadinginProgress()) return;
    ShopViewControllerUGUI* shop = shopController.get();
    if (!shop) return;
    const platform::DataDir* folder = shop::Folder(world());
    // `isOwned` dates from UpdateFields, while the files are checked at the tap. An owned pack
    // that is on the device opens directly and sends no featured-tap event; any other pack sends
    // the event and goes through SubcategorySelected.
    if (isOwned && folder &&
        Utility::IsPurchasedAndDownloaded(*folder, shop::Player(world()), *_subcatModel)) {
        shop->OwnedSubcategorySelected(_subcatModel, KTConstants::FEATURED_ELEMENT);
        return;
    }
    KTAmplitude::FeaturedPackTap(world(), _subcatModel->SubCatName());
    shop->SubcategorySelected(_subcatModel, KTConstants::FEATURED_ELEMENT);
}
