/*
 * Runs the settings popup from its first showing to its slide out. Each switch handler changes the
 * hub's live settings and writes the preference through Store; start reads the state keys back to
 * set the switches. Closing is a chain: OnCloseButtonPressed starts the slide, its end calls
 * DismissSettingPopup, and that has the menu host hide the popup. Without a hub the switches and
 * the contact button do nothing.
 */
#include "menus/KTSettingScreenController.h"

#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "core/KTRunContext.h"
#include "core/KTToggleWidgets.h"
#include "core/UtilityShared.h"
#include "engine/core/Animation.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/widgets/Button.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/MenuScreens.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "services/SoundFxManager.h"

void KTSettingScreenController::awake() {
    handleMessage(std::string(menus::kClosePressedMessage), &KTSettingScreenController::OnCloseButtonPressed);
    if (engine::Object* b = bg.get()) {
        // The background's own alpha is noted here, before a close has faded it, so that onEnable
        // can put it back.
        if (auto* fade = b->get<engine::Fadable>()) bgAlpha_ = fade->alpha();
    }
}

void KTSettingScreenController::start() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    platform::PrefStore& prefs = hub->Preferences();
    // A key that was never stored reads as 1, so music and sound effects show as on until the
    // player switches them off.
    if (ToggleSpriteSwapUGUI* music = musicButton.get())
        music->SetToggleState(prefs.GetInt(KTConstants::MUSIC_STATE, 1) == 1);
    if (ToggleSpriteSwapUGUI* sound = soundButton.get())
        sound->SetToggleState(prefs.GetInt(KTConstants::SFX_STATE, 1) == 1);
}

void KTSettingScreenController::onEnable() {
    if (engine::Object* b = bg.get()) {
        // The fade of an earlier close is stopped first; still playing, it could write over the
        // alpha set next.
        if (auto* fade = b->get<engine::Animation>()) fade->stop();
        if (auto* alpha = b->get<engine::Fadable>()) alpha->setAlpha(bgAlpha_);
    }
    GameDirector* hub = GameDirector::Instance(world());
    // This can only disable the button: any other stored value leaves it as it was, and
    // SetActiveFBButton(true) is what enables it again.
    if (hub && hub->Preferences().GetInt(KTConstants::FACEBOOK_LOGIN, 0) == 1) SetActiveFBButton(false);
}

void KTSettingScreenController::Click() {
    GameDirector* hub = GameDirector::Instance(world());
    if (SoundFxManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayGeneralSound();
}

void KTSettingScreenController::SetActiveFBButton(bool active) {
    if (engine::Button* b = button.get()) b->setInteractable(active);
}

void KTSettingScreenController::OnCloseButtonPressed() {
    Click();
    menus::SetDownloadBlocker(world(), false);
    if (engine::Object* b = bg.get()) {
        if (auto* fade = b->get<engine::Animation>()) fade->playQueued(kFadeOutClip);
    }
    // A close while the panel still rises takes over from the rise; the gate opens once the
    // panel is down.
    engine::stopTweens(object());
    engine::tween(object())
        .moveLocalY(menus::kPopupWaitY, kSlideSeconds)
        .ease(engine::Ease::InOutBack)
        .then(this, &KTSettingScreenController::DismissSettingPopup);
}

void KTSettingScreenController::DismissSettingPopup() {
    if (KTMainMenuHudController* host = menuController.get()) host->HideSettingPopup();
}

void KTSettingScreenController::OnContactUsPressed() {
    Click();
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !hub->Context().links) return;
    Utility::ShowContactUS(*hub->Context().links, hub->Constants(), hub->UserModel.get(),
                           hub->Context().device);
}

// The toggles change the live setting before they call this, so after a failed save, which is only
// logged, the switch still holds for this run.
void KTSettingScreenController::Store(std::string_view key, int value) {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    platform::PrefStore& prefs = hub->Preferences();
    prefs.SetInt(key, value);
    // Kept at once: a switch the player has seen change stays changed, whatever ends the run.
    if (auto saved = prefs.Save(); !saved)
        spdlog::error("settings: could not save {}: {}", prefs.FileName(), saved.message());
}

void KTSettingScreenController::ToggleMusicOn() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    hub->gameSettings.musicEnabled = true;
    if (SoundFxManager* sound = hub->soundManager()) sound->PlayMenuMusic();
    Store(KTConstants::MUSIC_STATE, 1);
    // Both music toggles write 1 here, so this key records that the switch was used, while
    // MUSIC_STATE holds which way it went.
    Store(KTConstants::MUSIC_SWITCH, 1);
}

void KTSettingScreenController::ToggleMusicOff() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    // Turning music off destroys the music object, found by its name, so turning it on again goes
    // through PlayMenuMusic rather than a resume.
    if (engine::Object* music = world().find(SoundFxManager::kMusicObjectName)) music->destroy();
    hub->gameSettings.musicEnabled = false;
    Store(KTConstants::MUSIC_STATE, 0);
    Store(KTConstants::MUSIC_SWITCH, 1);
}

void KTSettingScreenController::ToggleSFXOn() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    hub->gameSettings.sfxEnabled = true;
    Store(KTConstants::SFX_STATE, 1);
}

void KTSettingScreenController::ToggleSFXOff() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    // Unlike the music toggle, this touches no object in the world: the flag and the preference
    // are all that change.
    hub->gameSettings.sfxEnabled = false;
    Store(KTConstants::SFX_STATE, 0);
}

// Ends a popup of the popup controller, unlike OnCloseButtonPressed, which closes this panel. The
// other two answers pass through here, so each plays one click sound.
void KTSettingScreenController::OKButtonPressed() {
    Click();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
}

void KTSettingScreenController::CloseButtonPressed() {
    OKButtonPressed();
}

void KTSettingScreenController::CancelButtonPressed() {
    OKButtonPressed();
}
