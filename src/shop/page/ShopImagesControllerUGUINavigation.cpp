// The pack page's ways between packs and out: a similar pack, back through the packs left,
// leaving for the screen that opened the page, and a notification's pack.
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "menus/HomeScreenViewController.h"
#include "menus/IKTShopScreens.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/MenuScreens.h"
#include "platform/Log.h"
#include "services/KTAmplitude.h"
#include "shop/page/ShopImagesControllerUGUI.h"
#include "shop/page/StackScrollingShop.h"

void ShopImagesControllerUGUI::LoadSubcategory(Pack pack) {
    if (!pack) return;
    if (StackScrollingShop* strip = subcategoryStackScroller.get())
        if (engine::CanvasGroup* group = strip->stackCanvasGroup.get()) strip->FadeOut(*group);
    stopRoutine(&ShopImagesControllerUGUI::ClearSubcategory);
    startRoutine(&ShopImagesControllerUGUI::ClearSubcategory, pack);
}

engine::Routine ShopImagesControllerUGUI::ClearSubcategory(Pack pack) {
    // Longer than the fade before it, so the old strip is gone from sight before it is cleared.
    co_await seconds(kSwitchSeconds);
    StackScrollingShop* strip = subcategoryStackScroller.get();
    ClearStrip();
    DropFreeArt();
    if (strip) {
        // Off and on again: the strip starts over at its beginning with an empty stack.
        strip->object().setActive(false);
        strip->object().setActive(true);
    }
    Pack old = _subcatModel;
    KTAmplitude::PackSelectedEvent(world(), pack->SubCatName(), KTConstants::SCREEN_SUBCATEGORY,
                                   old ? old->SubCatName() : "", true);
    SaveBrowsingHistory();
    if (isBackTapped) {
        isBackTapped = false;
        InitiaizeSubcategory(pack, nullptr);
    } else {
        InitiaizeSubcategory(pack, old);
    }
}

void ShopImagesControllerUGUI::BackButtonPressed() {
    if (isBackTapped) return;
    isBackTapped = true;
    SaveBrowsingHistory();
    if (!packTrack.empty()) {
        Pack previous = packTrack.back();
        packTrack.pop_back();
        LoadSubcategory(previous);
        return;
    }
    Click();
    GameDirector* hub = GameDirector::Instance(world());
    if (hub && hub->IsCameFromStore) {
        if (KTMyCollectionMenu* collection = menus::Collection(world()))
            collection->LoadPreviousSubcategory();
    } else if (IKTShopScreen* shop = menus::ShopScreen(world())) {
        if (engine::Object* front = menus::ScreenPanel(world(), menus::kShopCanvas, menus::kMainShopPanel)) {
            front->transform().setLocalPosition({0, 0, 0});
            front->setActive(true);
        }
        shop->ReturnFromPackPage();
    } else if (HomeScreenViewController* home = menus::Home(world())) {
        // No shop front to go back to: home rises over the menu again.
        home->ReturnFromCollection();
    }
    if (engine::Object* page = pagePanel.get()) {
        engine::stopTweens(*page);
        engine::tween(*page)
            .moveLocal({0, menus::kScreenWaitY, 0}, kLeaveSeconds)
            .ease(engine::Ease::InCubic)
            .then(this, &ShopImagesControllerUGUI::PushScrollViewOnBackAnimationComplete);
    }
}

void ShopImagesControllerUGUI::PushScrollViewOnBackAnimationComplete() {
    GameDirector* hub = GameDirector::Instance(world());
    if (hub && hub->IsCameFromStore) {
        menus::PutShopInFront(world(), false);
        hub->IsCameFromStore = false;
    }
    ShowProgress(false);
    if (engine::Text* text = downloadMsg.get()) text->setText("");
    if (engine::Object* page = pagePanel.get()) page->setActive(false);
}

void ShopImagesControllerUGUI::ChangePack() {
    GameDirector* hub = GameDirector::Instance(world());
    Pack pack = hub && hub->MetaDataModel
                    ? hub->MetaDataModel->GetSubcategoryWithId(hub->subcategoryIdFromPush)
                    : nullptr;
    if (!pack) {
        spdlog::warn("pack page: the notification's pack {} is not in the catalogue",
                     hub ? hub->subcategoryIdFromPush : "");
        return;
    }
    stopRoutine(&ShopImagesControllerUGUI::ClearSubcategory);
    onDisable();
    onEnable();
    if (StackScrollingShop* strip = subcategoryStackScroller.get()) {
        strip->object().setActive(false);
        strip->object().setActive(true);
    }
    // The time on the pack left behind is not kept.
    packOpenTime.reset();
    InitiaizeSubcategory(pack, nullptr);
}
