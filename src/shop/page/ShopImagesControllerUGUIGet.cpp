// The pack page's getting: the get action, the queue's calls, the download's end, and Play once
// the pack is on the device.
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/MenuScreens.h"
#include "platform/Log.h"
#include "shop/download/KTStoreKitHandler.h"
#include "shop/download/KTSubcategoryProgress.h"
#include "shop/page/PackPageRules.h"
#include "shop/page/ShopImagesControllerUGUI.h"
#include "shop/page/StackScrollingShop.h"

namespace {

void SetText(const engine::Handle<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.get()) t->setText(std::string(value));
}

}  // namespace

void ShopImagesControllerUGUI::EnableBuyButton() {
    if (engine::Button* button = buyButton.get()) button->setInteractable(true);
}

void ShopImagesControllerUGUI::DisableBuyButton() {
    if (engine::Button* button = buyButton.get()) button->setInteractable(false);
}

// One action for both states of the button. A ready pack is played and never queued again; any
// other goes to the queue.
void ShopImagesControllerUGUI::PurchaseSubcategory() {
    if (!_subcatModel) return;
    if (IsPackReady()) {
        PlayPack();
        return;
    }
    // From the tap on Get the pack no longer counts as one merely looked at, so a later
    // SaveBrowsingHistory reports nothing for it.
    packOpenTime.reset();
    Click();
    KTStoreKitHandler* queue = KTStoreKitHandler::Instance(world());
    if (!queue) {
        spdlog::error("pack page: no download queue for {}", _subcatModel->SubCatName());
        SetText(downloadMsg, KTConstants::DOWNLOADING_NO_RESPONSE);
        return;
    }
    // The queue adds the pack to the player's list, disables Get and asks the strip to pack.
    queue->RewardFreePack(_subcatModel);
    // Changes at the hand-over, without waiting for the download; the button's own label changes
    // only in OnDownloadComplete.
    SetText(price, shop::page::kOwnedLabel);
}

void ShopImagesControllerUGUI::StartPacking(std::string_view message) {
    // Needed here as well as in the queue, because PackQueued arrives without a tap on Get.
    DisableBuyButton();
    if (StackScrollingShop* strip = subcategoryStackScroller.get()) {
        strip->StartPacking(message);
    } else {
        // With no strip there is no packing whose end could call DownloadingStart, so the message
        // and the progress bar come at once.
        DownloadingStart(std::string(message));
    }
}

void ShopImagesControllerUGUI::PackQueued() {
    StartPacking(KTConstants::INAPP_ALREADY_IN_QUEUE);
}

// The page passes itself to the slider as delegate, and the end of the download comes back through
// OnDownloadComplete. With no pack only the message is shown.
void ShopImagesControllerUGUI::DownloadingStart(std::string message) {
    SetText(downloadMsg, message);
    if (!_subcatModel) return;
    ShowProgress(true);
    downloadStarted_ = true;
    if (KTSubcategoryProgress* slider = progressSlider.get()) slider->StartProgress(_subcatModel, this);
}

void ShopImagesControllerUGUI::OnDownloadComplete(int code) {
    ShowProgress(false);
    downloadStarted_ = false;
    const shop::page::DownloadEnd end = shop::page::DownloadEndOf(code);
    SetText(downloadMsg, end.message);
    if (end.enableGet) EnableBuyButton();
    // The label comes from IsPackReady and not from the code, so it turns to PLAY only if the pack
    // has left the queue and is found on the device. The button is enabled here whatever
    // DownloadEndOf said.
    if (code == kDownloaded) {
        // The pack is the player's now: the same button plays it.
        ShowGetOrPlay();
        EnableBuyButton();
    }
}

void ShopImagesControllerUGUI::PlayPack() {
    Click();
    GameDirector* hub = GameDirector::Instance(world());
    KTMyCollectionMenu* collection = menus::Collection(world());
    engine::Object* page = pagePanel.get();
    // Checked before anything is changed, so that a failed Play leaves the page and its button as
    // they were.
    if (!hub || !collection || !_subcatModel) {
        spdlog::warn("pack page: no collection screen to play {} on",
                     _subcatModel ? _subcatModel->SubCatName() : "");
        return;
    }
    if (KTStoreKitHandler* queue = KTStoreKitHandler::Instance(world()))
        queue->SubcategorySelected(_subcatModel);
    // Keeps the button from starting a second Play during the slide; onEnable or the next
    // InitiaizeSubcategory turns it on again.
    DisableBuyButton();
    hub->IsCameFromStore = false;
    collection->SubcategorySelectedFromStore();
    collection->OnSubcategorySelectedUpdateImages(_subcatModel, true);
    menus::PutShopInFront(world(), false);
    if (engine::Object* panel = collection->myCollectionPanel.get()) {
        // An earlier slide still running would pull the panel away from the start position set
        // next.
        engine::stopTweens(*panel);
        panel->transform().setLocalPosition({0, menus::kCollectionWaitY, 0});
        auto slide =
            engine::tween(*panel).moveLocal({0, 0, 0}, kOpenCollectionSeconds).ease(engine::Ease::InOutSine);
        // The page stays visible until the collection has slid over it. Without a collection panel
        // there is no slide to wait for, and the page is hidden straight away.
        if (page) slide.then(this, &ShopImagesControllerUGUI::CollectionShown);
    } else if (page) {
        page->setActive(false);
    }
}

void ShopImagesControllerUGUI::CollectionShown() {
    if (engine::Object* page = pagePanel.get()) {
        // Parked at the same height that the slide in BackButtonPressed ends at, so the hidden
        // page waits in one place whichever way it was left.
        page->transform().setLocalPosition({0, menus::kScreenWaitY, 0});
        page->setActive(false);
    }
}

// Hands the pack over without asking IsPackReady. The popup is completed even when there is no
// queue or no pack, so it cannot stay open over the page.
void ShopImagesControllerUGUI::OKButtonPressed() {
    Click();
    if (KTStoreKitHandler* queue = KTStoreKitHandler::Instance(world()); queue && _subcatModel)
        queue->RewardFreePack(_subcatModel);
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
}

void ShopImagesControllerUGUI::CloseButtonPressed() {
    Click();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
}

void ShopImagesControllerUGUI::CancelButtonPressed() {
    CloseButtonPressed();
}
