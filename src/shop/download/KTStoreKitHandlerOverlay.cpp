// The overlay: showing and hiding it, its buttons, the menu's pieces it reaches (the collection
// screen, the dimmed popup background), and the answers of its two popups.
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/MenuScreens.h"
#include "platform/Log.h"
#include "services/SoundFxManager.h"
#include "shop/download/IKTDownloadScreens.h"
#include "shop/download/KTStoreKitHandler.h"

void KTStoreKitHandler::SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

void KTStoreKitHandler::SetCameraState(bool shown) {
    SetShown(_camera, shown);
    if (engine::Object* bar = anchor.get()) {
        glm::vec2 at = bar->transform().anchoredPosition();
        at.y = shown ? kShownY : kHiddenY;
        bar->transform().setAnchoredPosition(at);
    }
}

bool KTStoreKitHandler::IsOverlayShown() const {
    const engine::Object* root = _camera.get();
    return root && root->activeInHierarchy();
}

void KTStoreKitHandler::ResetProgressBar() {
    // While anything is left to download the overlay stays.
    if (packCount >= downloadCount) return;
    if (KTMyCollectionMenu* collection = Collection())
        if (engine::Object* collider = collection->PlayButtonCollider.get()) collider->setActive(false);
    isDownloadingPack = false;
    KeepScreenAwake(false);
    SetShown(progressBar, false);
    SetCameraState(false);
    SetShown(playButton, false);
    SetShown(retryButton, false);
    packCount = 0;
    downloadCount = 1;
    if (engine::Text* text = _downloadText.get()) text->setText("");
    if (state_ == State::Complete) state_ = State::Idle;
}

void KTStoreKitHandler::HideProgressBarOnSceneChange() {
    if (IsOverlayShown()) SetCameraState(false);
}

void KTStoreKitHandler::ShowProgressBarOnSceneChange() {
    if (!isDownloadingPack) return;
    SetPlayCollider();
    SetCameraState(true);
    SetShown(_downloadBlocker, false);
}

void KTStoreKitHandler::SetDownloadBlocker(bool active) {
    if (IsOverlayShown()) SetShown(_downloadBlocker, active);
}

void KTStoreKitHandler::SubcategorySelected(const Pack& pack) {
    if (!IsOverlayShown() || !pack || pack != downloadedSubcatModel) return;
    SetShown(playButton, false);
    ResetProgressBar();
}

void KTStoreKitHandler::SetPlayCollider() {
    if (KTMyCollectionMenu* collection = Collection())
        if (engine::Object* collider = collection->PlayButtonCollider.get()) collider->setActive(true);
}

void KTStoreKitHandler::EnableShopButtons() {
    if (auto* page = world().findObjectOfType<IKTPackPageDownloads>()) page->EnableBuyButton();
}

void KTStoreKitHandler::PlayButtonClicked() {
    ResetProgressBar();
    Pack pack = downloadedSubcatModel;
    KTMyCollectionMenu* collection = Collection();
    if (pack && collection && collection->isCollectionMenu) {
        collection->SubcategorySelectedFromStore();
        collection->OnSubcategorySelectedUpdateImages(pack, true);
        collection->SetBackButtonState(true);
    } else if (pack) {
        if (auto* opener = world().findObjectOfType<IKTOwnedPackOpener>()) {
            opener->OwnedSubcategorySelected(pack, KTConstants::PLAY_ELEMENT);
        } else if (collection) {
            // A menu without the shop front: the collection screen opens the pack itself.
            collection->SubcategorySelectedFromStore();
            collection->OnSubcategorySelectedUpdateImages(pack, true);
            collection->SetBackButtonState(true);
        }
    }
    SetShown(playButton, false);
}

void KTStoreKitHandler::CancelButtonClicked() {
    KTPopupController* popups = KTPopupController::Instance(world());
    if (!popups) return;
    cancelDownloading = true;
    ShowPopupBackground(true);
    if (KTMyCollectionMenu* collection = Collection())
        if (collection->myCollectionPanel && collection->myCollectionPanel->activeInHierarchy())
            collection->DisableCollectionScroll();
    popups_.push_back(Popup::CancelConfirmation);
    popups->ShowTwoButtonPopup(*this, KTConstants::CANCEL_DOWNLOADING, KTConstants::ALERT_TITLE,
                               KTConstants::YES_TEXT, KTConstants::NO_TEXT, true);
}

void KTStoreKitHandler::ShowDiskFullPopup() {
    KTPopupController* popups = KTPopupController::Instance(world());
    if (!popups) return;
    ShowPopupBackground(true);
    popups_.push_back(Popup::DiskFull);
    popups->ShowSingleButtonPopup(*this, KTConstants::DISK_FULL_ERROR, KTConstants::OH_NO_TITLE,
                                  KTConstants::OK_TEXT, false, true, false);
}

KTStoreKitHandler::Popup KTStoreKitHandler::AnswerPopup() {
    GameDirector* hub = GameDirector::Instance(world());
    if (SoundFxManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayGeneralSound();
    ShowPopupBackground(false);
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    Popup answered = popups_.empty() ? Popup::DiskFull : popups_.front();
    if (!popups_.empty()) popups_.pop_front();
    return answered;
}

void KTStoreKitHandler::OKButtonPressed() {
    if (AnswerPopup() == Popup::CancelConfirmation && cancelDownloading) {
        ConfirmedCancel();
    } else {
        EnableShopButtons();
    }
}

void KTStoreKitHandler::CancelButtonPressed() {
    if (AnswerPopup() == Popup::CancelConfirmation && cancelDownloading) {
        if (KTMyCollectionMenu* collection = Collection())
            if (collection->myCollectionPanel && collection->myCollectionPanel->activeInHierarchy())
                collection->EnableCollectionScroll();
    } else {
        EnableShopButtons();
    }
    cancelDownloading = false;
}

void KTStoreKitHandler::CloseButtonPressed() {
    CancelButtonPressed();
}

KTMyCollectionMenu* KTStoreKitHandler::Collection() {
    // The menu scene is loaded again after every puzzle: the kept one may have gone.
    if (!collection_) collection_ = engine::Handle<KTMyCollectionMenu>(menus::Collection(world()));
    return collection_.get();
}

engine::Object* KTStoreKitHandler::PopupBackground() {
    if (!bgTrans_) {
        if (KTMainMenuHudController* hud = menus::PopupHost(world())) bgTrans_ = hud->bgTrans;
    }
    return bgTrans_.get();
}

void KTStoreKitHandler::ShowPopupBackground(bool shown) {
    if (engine::Object* background = PopupBackground()) background->setActive(shown);
}
