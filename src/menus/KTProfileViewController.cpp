/*
 * Fills the profile panel with name, avatar and statistics, slides it away on closing and runs the
 * social login. A login locks the social buttons, shows an activity object and ends in
 * FacebookResponse or CancelSocialLogIn, which take both back as the outcome requires. Success is
 * kept as a preference, which IsLoggedIn reads and the display follows. Closing runs from
 * OnCloseButtonPressed through the slide to DismissProfilePopup, which tells the menu.
 */
#include "menus/KTProfileViewController.h"

#include "board/Timer.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "core/KTSmallWidgets.h"
#include "core/UtilityShared.h"
#include "engine/core/Animation.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "menus/IKTShopScreens.h"
#include "menus/KTAvatarHandler.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTSettingScreenController.h"
#include "menus/MenuScreens.h"
#include "platform/PrefStore.h"
#include "play/KTPuzzleStatesModel.h"
#include "services/KTAmplitude.h"
#include "services/SoundFxManager.h"

void KTProfileViewController::awake() {
    // This lets the menu's back key close the panel by message, along the same path as the close
    // button.
    handleMessage(std::string(menus::kClosePressedMessage), &KTProfileViewController::OnCloseButtonPressed);
    // The full strength of the background is noted before a close can fade it; UpdateStats puts
    // this value back.
    if (engine::Object* bg = _bg.get()) {
        if (auto* fade = bg->get<engine::Fadable>()) bgAlpha_ = fade->alpha();
    }
}

void KTProfileViewController::start() {
    // The names and the header are filled before the panel is hidden, as the header shows them
    // while the panel is closed.
    UpdateProfileDisplay();
    if (engine::Object* panel = _container.get()) panel->setActive(false);
}

void KTProfileViewController::Click() {
    GameDirector* hub = GameDirector::Instance(world());
    if (SoundFxManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayGeneralSound();
}

// A preference that was never written reads as 0, so a new player, or a missing hub, counts as not
// logged in.
bool KTProfileViewController::IsLoggedIn() const {
    GameDirector* hub = GameDirector::Instance(world());
    return hub && hub->Preferences().GetInt(KTConstants::FACEBOOK_LOGIN, 0) == 1;
}

// The login button here and the one in the settings change together, so a login cannot be started
// from one while the other has it running.
void KTProfileViewController::SetSocialButtons(bool responsive) {
    if (engine::Button* b = button.get()) b->setInteractable(responsive);
    if (KTSettingScreenController* settings = settingController.get())
        settings->SetActiveFBButton(responsive);
}

void KTProfileViewController::RefreshAvatars() {
    if (KTAvatarHandler* header = _avatarHeader.get()) header->UpdateAvatar();
    if (KTAvatarHandler* panel = _avatarProfile.get()) panel->UpdateAvatar();
}

// Shows the account's name and avatar. It can disable the login button but does not enable it;
// that is left to SetSocialButtons.
void KTProfileViewController::UpdateProfileDisplay() {
    GameDirector* hub = GameDirector::Instance(world());
    if (hub && hub->UserModel) {
        if (IsLoggedIn()) {
            if (engine::Button* b = button.get()) b->setInteractable(false);
        }
        // An account without a name gives empty texts, which also clears a name shown before.
        const std::string name = hub->UserModel->DisplayName().value_or(std::string());
        if (engine::Text* text = _name.get()) text->setText(name);
        if (engine::Text* text = _headerName.get())
            text->setText(Utility::GetTextWithClamp(name, kHeaderNameLength));
        if (KTAvatarHandler* header = _avatarHeader.get()) header->UpdateAvatar();
        engine::Object* panel = _container.get();
        // While the panel is hidden its avatar is not touched; the flag makes UpdateStats refresh
        // it later.
        if (panel && panel->activeInHierarchy()) {
            if (KTAvatarHandler* avatar = _avatarProfile.get()) avatar->UpdateAvatar();
        } else {
            updateAvatar = true;
        }
    }
    // Has to follow the texts, since the width is fitted to them.
    if (AdjustWidthWithText* adjust = _adjustText.get()) adjust->AdjustWidth();
}

void KTProfileViewController::UpdateStats() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    // Faded out by the last close: the panel opens on its full background again.
    if (engine::Object* bg = _bg.get()) {
        // The fade is stopped before the alpha is set, or a fade still playing would write over
        // the restored value.
        if (auto* fade = bg->get<engine::Animation>()) fade->stop();
        if (auto* alpha = bg->get<engine::Fadable>()) alpha->setAlpha(bgAlpha_);
    }
    if (updateAvatar) RefreshAvatars();
    if (hub->puzzleStates) {
        const float fastest = hub->puzzleStates->GetFastestTime();
        // -1 stands for no time recorded yet, and the label then keeps the text it has.
        if (fastest != -1) {
            if (engine::Text* text = _fastestTimeToCompletePuzzle.get())
                text->setText(board::Timer::GetTime(fastest));
        }
    }
    // Without saved puzzle states the count is 0, so this label is written either way.
    const std::size_t completed = hub->puzzleStates ? hub->puzzleStates->puzzlesCompleted.size() : 0;
    if (engine::Text* text = _completedGames.get()) text->setText(std::to_string(completed));
    if (hub->UserModel) {
        if (engine::Text* text = _ownedPacks.get())
            text->setText(std::to_string(hub->UserModel->UserStateModel().PurchaseState().size()));
    }
}

// Starts the closing slide. The panel stays active until the slide ends, so it can be seen
// leaving.
void KTProfileViewController::OnCloseButtonPressed() {
    engine::Object* panel = _container.get();
    if (!panel) return;
    menus::SetDownloadBlocker(world(), false);
    Click();
    if (engine::Object* bg = _bg.get()) {
        if (auto* fade = bg->get<engine::Animation>()) fade->playQueued(kFadeOutClip);
    }
    // A close while the panel still comes in takes over from it; the gate opens once it is out.
    engine::stopTweens(*panel);
    panel->transform().setLocalPosition({-kWaitX, 0, 0});
    // Unscaled time lets the panel close even while the game's time scale is zero.
    // DismissProfilePopup waits for the end of this move.
    engine::tween(*panel)
        .moveLocalX(kWaitX, kSlideSeconds)
        .ease(engine::Ease::OutExpo)
        .ignoreTimeScale()
        .then(this, &KTProfileViewController::DismissProfilePopup);
}

// The panel is switched off before the menu is told, so the menu finds it already hidden.
void KTProfileViewController::DismissProfilePopup() {
    if (engine::Object* panel = _container.get()) panel->setActive(false);
    if (KTMainMenuHudController* host = menuController.get()) host->HideProfilePopup();
}

// Locks the buttons first and then looks for a connection. If there is none, the popup's
// OKButtonPressed unlocks them again, as the player is still not logged in.
void KTProfileViewController::OnFacebookButtonPressed() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    SetSocialButtons(false);
    KTNetworkPlugin::KTNetworkController* network = hub->Network();
    if (!network || !network->isConnected) {
        if (KTPopupController* popups = KTPopupController::Instance(world()))
            popups->ShowSingleButtonPopup(*this, KTConstants::NO_INTERNET_CONNECTION,
                                          KTConstants::OH_NO_TITLE, KTConstants::OK_TEXT, false, true, false);
        return;
    }
    // One login at a time: the flag stays up until FacebookResponse or CancelSocialLogIn lowers
    // it.
    if (_buttonPressed) return;
    _buttonPressed = true;
    Click();
    // Created beside this object under the same parent, with a handle kept so that DestroyActivity
    // can remove it.
    if (engine::Object* activity = world().instantiate(kActivityTemplate, object().parent()))
        _activity = activity->handle();
    hub->IsFacebookConnect = true;
    KTAmplitude::FacebookConnectEvent(world());
    // Comes last, so that even an immediate answer would find the flags and the activity object in
    // place.
    KTFacebookController::LogIn(*this);
}

// Can be called twice without harm: the handle is cleared, so the second call finds nothing to
// destroy.
void KTProfileViewController::DestroyActivity() {
    if (engine::Object* activity = _activity.get()) activity->destroyImmediate();
    _activity.reset();
}

// Ends a login that brought no result, without a popup: it undoes what OnFacebookButtonPressed set
// and leaves the login preference alone.
void KTProfileViewController::CancelSocialLogIn() {
    _buttonPressed = false;
    DestroyActivity();
    SetSocialButtons(true);
    if (GameDirector* hub = GameDirector::Instance(world())) hub->IsFacebookConnect = false;
}

void KTProfileViewController::FacebookResponse(const ResponseObject& responseObj) {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    _buttonPressed = false;
    DestroyActivity();
    // An empty message ends the login without a popup. It is tested before the error flag, so an
    // error without text is silent too.
    if (responseObj.message.empty()) {
        SetSocialButtons(true);
        hub->IsFacebookConnect = false;
        return;
    }
    std::string_view title = KTConstants::OH_NO_TITLE;
    // After an error the buttons come back for another try. After a success they are left
    // disabled, since the account is now connected.
    if (responseObj.error) {
        SetSocialButtons(true);
    } else {
        // Must be written before UpdateProfileDisplay, which reads it through IsLoggedIn to decide
        // about the button.
        hub->Preferences().SetInt(KTConstants::FACEBOOK_LOGIN, 1);
        title = KTConstants::HURRAY_TITLE;
        UpdateProfileDisplay();
        // The packs the account brings change what the shop's tabs hold.
        engine::Object* shopPanel = menus::ScreenPanel(world(), menus::kShopCanvas, menus::kMainShopPanel);
        // The shop is reloaded only if its main panel is on screen at this moment.
        if (IKTShopScreen* shop = menus::ShopScreen(world());
            shop && shopPanel && shopPanel->activeInHierarchy())
            shop->ReloadStore();
    }
    hub->IsFacebookConnect = false;
    if (KTPopupController* popups = KTPopupController::Instance(world()))
        popups->ShowSingleButtonPopup(*this, responseObj.message, title, KTConstants::OK_TEXT, false, true,
                                      false);
}

void KTProfileViewController::OKButtonPressed() {
    // The buttons return after a failed login or a missing connection, but stay off once the
    // player is logged in.
    if (!IsLoggedIn()) SetSocialButtons(true);
    Click();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
}

void KTProfileViewController::CloseButtonPressed() {
    Click();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
}

// Cancel and close end the popup in the same way, and neither unlocks the social buttons.
void KTProfileViewController::CancelButtonPressed() {
    CloseButtonPressed();
}
