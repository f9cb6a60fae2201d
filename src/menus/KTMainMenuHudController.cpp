/*
 * Slides the menu's panels and popups in and out over a shared dimmed background. isAnimComplete
 * is the gate they share: a slide lowers it, the callback at the slide's end raises it, and the
 * openers and closers do nothing while it is down. The difficulty, in-progress and offer popups
 * are instantiated when shown and destroyed once they have slid out, with an empty handle meaning
 * there is none. The profile and settings panels are lasting objects that are switched on and
 * moved.
 */
#include "menus/KTMainMenuHudController.h"

#include "core/GameDirector.h"
#include "core/KTRunContext.h"
#include "core/UtilityShared.h"
#include "engine/core/Animation.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "menus/DifficultyViewController.h"
#include "menus/KTInProgressViewController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/KTProfileViewController.h"
#include "menus/MenuScreens.h"
#include "services/SoundFxManager.h"

namespace {

void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

// Asks for the state in the hierarchy, so a panel under an inactive parent counts as hidden.
bool Shown(const engine::Handle<engine::Object>& object) {
    engine::Object* o = object.get();
    return o && o->activeInHierarchy();
}

void EnableCollection(engine::World& world, bool enabled) {
    if (KTMyCollectionMenu* collection = menus::Collection(world)) {
        if (enabled) {
            collection->EnableCollectionScroll();
        } else {
            collection->DisableCollectionScroll();
        }
    }
}

}  // namespace

void KTMainMenuHudController::awake() {
    // The full dim is read here, before a fade can change it, so that SetBackground can restore it
    // later.
    if (engine::Object* bg = transparentBG.get()) {
        if (auto* dim = bg->get<engine::Fadable>()) dimAlpha_ = dim->alpha();
    }
    handleMessage(std::string(menus::kDifficultyCloseMessage),
                  &KTMainMenuHudController::OnDifficultyPopupClose);
    handleMessage(std::string(menus::kInProgressCloseMessage),
                  &KTMainMenuHudController::OnInProgressPopupClose);
    handleMessage(std::string(menus::kNewGameInProgressMessage), &KTMainMenuHudController::NewGameInProgress);
    handleMessage(kOnOfferPopupCloseMessage, &KTMainMenuHudController::OnOfferPopupClose);
}

void KTMainMenuHudController::Click() {
    GameDirector* hub = GameDirector::Instance(world());
    if (SoundFxManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayGeneralSound();
}

void KTMainMenuHudController::SetBackground(bool shown) {
    engine::Object* bg = transparentBG.get();
    if (!bg) return;
    if (shown) {
        // Shown again after a fade-out: it comes back at its full dim, not at the faded end.
        if (auto* fade = bg->get<engine::Animation>()) fade->stop();
        // Comes after the stop, since a clip still playing could write its own alpha over this
        // one.
        if (auto* dim = bg->get<engine::Fadable>()) dim->setAlpha(dimAlpha_);
    }
    bg->setActive(shown);
}

void KTMainMenuHudController::OnProfileButtonClick() {
    if (!isAnimComplete) return;
    engine::Object* panel = profileView.get();
    if (!panel) return;
    menus::SetDownloadBlocker(world(), true);
    isAnimComplete = false;
    Click();
    EnableCollection(world(), false);
    panel->setActive(true);
    // The panel is filled after it is switched on and before it slides, so it arrives with current
    // figures.
    if (KTProfileViewController* profile = profileViewController.get()) profile->UpdateStats();
    panel->transform().setLocalPosition({kProfileWaitX, 0, 0});
    // This slide ignores the time scale, so it still finishes, and raises the gate, while game
    // time is stopped.
    engine::tween(*panel)
        .moveLocalX(kProfileRestX, kProfileSlideSeconds)
        .ease(engine::Ease::InExpo)
        .ignoreTimeScale()
        .then(this, &KTMainMenuHudController::AnimationCompleted);
    SetBackground(true);
}

void KTMainMenuHudController::HideProfilePopup() {
    EnableCollection(world(), true);
    SetBackground(false);
    isAnimComplete = true;
}

void KTMainMenuHudController::OnSettingButtonPressed() {
    if (!isAnimComplete) return;
    engine::Object* panel = settingMenu.get();
    if (!panel) return;
    isAnimComplete = false;
    menus::SetDownloadBlocker(world(), true);
    Click();
    EnableCollection(world(), false);
    SetBackground(true);
    panel->setActive(true);
    panel->transform().setLocalPosition({0, menus::kPopupWaitY, 0});
    engine::tween(*panel)
        .moveLocal({0, 0, 0}, kPopupSlideSeconds)
        .ease(engine::Ease::InOutBack)
        .then(this, &KTMainMenuHudController::AnimationCompleted);
}

// Undoes OnSettingButtonPressed: scrolling comes back, the dim goes, and the gate lowered for the
// panel is raised again.
void KTMainMenuHudController::HideSettingPopup() {
    EnableCollection(world(), true);
    SetBackground(false);
    SetShown(settingMenu, false);
    isAnimComplete = true;
}

void KTMainMenuHudController::OnBackgroundPressed() {
    GameDirector* hub = GameDirector::Instance(world());
    // Taps are ignored during a Facebook connect as well as during a slide.
    if ((hub && hub->IsFacebookConnect) || !isAnimComplete) return;
    if (Shown(profileView)) {
        // The gate stays down from here until HideProfilePopup raises it; the settings branch
        // below relies on HideSettingPopup in the same way.
        isAnimComplete = false;
        if (KTProfileViewController* profile = profileViewController.get()) profile->OnCloseButtonPressed();
    } else if (Shown(settingMenu)) {
        isAnimComplete = false;
        settingMenu->sendMessage(menus::kClosePressedMessage);
    } else if (isDifficultyPopupOpen) {
        // The gate is not lowered in this branch or the next: both closers test it themselves and
        // would return at once.
        OnDifficultyPopupClose();
    } else if (inProgressPanel) {
        OnInProgressPopupClose();
    }
}

// Returns the popup in the slot, first creating it if the slot is empty, and parks it at its
// waiting place ready to slide. On a failed instantiate it returns null with slot and background
// untouched, and the caller has to raise the gate again.
engine::Object* KTMainMenuHudController::Open(const char* templateName,
                                              engine::Handle<engine::Object>& slot) {
    if (!slot) {
        engine::Object* made = world().instantiate(templateName, hudCanvas.get());
        if (!made) return nullptr;
        made->transform().setLocalScale({1, 1, 1});
        made->setAsLastSibling();
        slot = made->handle();
    }
    engine::Object* popup = slot.get();
    popup->transform().setLocalPosition({0, menus::kPopupWaitY, 0});
    SetBackground(true);
    return popup;
}

// Returns true once the popup is on its way in, false when another slide is running or the
// template can't be made.
bool KTMainMenuHudController::showDifficultyPopup() {
    if (!isAnimComplete) return false;
    menus::SetDownloadBlocker(world(), true);
    isDifficultyPopupOpen = true;
    isAnimComplete = false;
    GameDirector* hub = GameDirector::Instance(world());
    const bool phone = hub && hub->isPhone;
    engine::Object* popup = Open(phone ? kDifficultyPhoneTemplate : kDifficultyTemplate, difficultyPanel);
    if (!popup) {
        // No template to show: nothing may stay blocked behind a popup that never came.
        isDifficultyPopupOpen = false;
        isAnimComplete = true;
        EnableCollection(world(), true);
        return false;
    }
    engine::tween(*popup)
        .moveLocal({0, 0, 0}, kPopupSlideSeconds)
        .ease(engine::Ease::InOutBack)
        .then(this, &KTMainMenuHudController::AnimationCompleted);
    return true;
}

bool KTMainMenuHudController::showInProgressPopup() {
    if (!isAnimComplete) return false;
    menus::SetDownloadBlocker(world(), true);
    isAnimComplete = false;
    engine::Object* popup = Open(kInProgressTemplate, inProgressPanel);
    if (!popup) {
        isAnimComplete = true;
        EnableCollection(world(), true);
        return false;
    }
    // Ends in UpdateInProgressPopup instead of AnimationCompleted, because the rows are built only
    // once the popup has arrived.
    engine::tween(*popup)
        .moveLocal({0, 0, 0}, kPopupSlideSeconds)
        .ease(engine::Ease::InOutBack)
        .then(this, &KTMainMenuHudController::UpdateInProgressPopup);
    return true;
}

// Common way out for the difficulty and in-progress popups. The popup must not be null, as it is
// used unchecked; dismissed runs when the slide ends and has to raise the gate and free the slot,
// which Dismiss does.
void KTMainMenuHudController::Close(engine::Object* popup, void (KTMainMenuHudController::*dismissed)()) {
    menus::SetDownloadBlocker(world(), false);
    isAnimComplete = false;
    if (engine::Object* bg = transparentBG.get()) {
        if (auto* fade = bg->get<engine::Animation>()) fade->playQueued(kFadeOutClip);
    }
    Click();
    EnableCollection(world(), true);
    // Popups are told apart by comparing objects, so the view refresh runs just for the difficulty
    // popup.
    if (popup == difficultyPanel.get()) {
        if (auto* view = popup->get<DifficultyViewController>()) view->UpdateDifficultyView();
    }
    engine::tween(*popup)
        .moveLocal({0, menus::kPopupWaitY, 0}, kPopupSlideSeconds)
        .ease(engine::Ease::InOutBack)
        .then(this, dismissed);
}

void KTMainMenuHudController::OnDifficultyPopupClose() {
    if (!isAnimComplete) return;
    engine::Object* popup = difficultyPanel.get();
    // Cleared before the null check, so the flag does not stay set when the popup itself is
    // already gone.
    isDifficultyPopupOpen = false;
    if (!popup) return;
    Close(popup, &KTMainMenuHudController::DismissDifficultyPopup);
}

void KTMainMenuHudController::OnInProgressPopupClose() {
    if (!isAnimComplete) return;
    engine::Object* popup = inProgressPanel.get();
    if (!popup) return;
    Close(popup, &KTMainMenuHudController::DismissInProgressPopup);
}

// Runs after the slide out. The background is switched off here, not in Close, so that its fade
// has time to play. Emptying the slot makes the next Open create a fresh popup, which for the
// in-progress list also means freshly built rows.
void KTMainMenuHudController::Dismiss(engine::Handle<engine::Object>& slot) {
    SetBackground(false);
    isAnimComplete = true;
    if (engine::Object* popup = slot.get()) popup->destroyImmediate();
    slot.reset();
}

void KTMainMenuHudController::DismissDifficultyPopup() {
    Dismiss(difficultyPanel);
}

void KTMainMenuHudController::DismissInProgressPopup() {
    Dismiss(inProgressPanel);
}

// Swaps the popups without a slide out. The gate has to be up here and is left up, since
// showDifficultyPopup tests it again and would otherwise refuse.
void KTMainMenuHudController::NewGameInProgress() {
    if (!isAnimComplete) return;
    if (engine::Object* popup = inProgressPanel.get()) popup->destroyImmediate();
    inProgressPanel.reset();
    // The dimmed background stays up: the difficulty popup takes the place at once.
    showDifficultyPopup();
}

void KTMainMenuHudController::AnimationCompleted() {
    isAnimComplete = true;
}

void KTMainMenuHudController::UpdateInProgressPopup() {
    // This callback replaces AnimationCompleted, so it has to raise the gate itself, even if the
    // popup has gone or has no view.
    isAnimComplete = true;
    engine::Object* popup = inProgressPanel.get();
    if (auto* view = popup ? popup->get<KTInProgressViewController>() : nullptr) view->UpdateInprogressView();
}

void KTMainMenuHudController::UpdateDisplayName() {
    if (KTProfileViewController* profile = profileViewController.get()) profile->UpdateProfileDisplay();
}

void KTMainMenuHudController::FeedbackButtonTap() {
    Click();
    GameDirector* hub = GameDirector::Instance(world());
    // Without a hub or its links there is nothing to open, so the tap just plays its sound.
    if (!hub || !hub->Context().links) return;
    Utility::ShowContactUS(*hub->Context().links, hub->Constants(), hub->UserModel.get(),
                           hub->Context().device);
}

// Skips the gate test, so it also works in the middle of a slide, and raises the gate afterwards.
// Popups are destroyed where they stand, and their slots are emptied so that a later show creates
// them anew.
void KTMainMenuHudController::CloseAllPopups() {
    SetBackground(false);
    isAnimComplete = true;
    if (engine::Object* popup = inProgressPanel.get()) popup->destroyImmediate();
    if (engine::Object* popup = difficultyPanel.get()) popup->destroyImmediate();
    if (engine::Object* popup = offerPopup.get()) popup->destroyImmediate();
    inProgressPanel.reset();
    difficultyPanel.reset();
    offerPopup.reset();
    isDifficultyPopupOpen = false;
    SetShown(settingMenu, false);
    if (KTProfileViewController* profile = profileViewController.get()) profile->DestroyActivity();
}

void KTMainMenuHudController::ShowOfferPopup() {
    if (!isAnimComplete) return;
    if (!offerPopup) {
        engine::Object* made = world().instantiate(kOfferTemplate, hudCanvas.get());
        if (!made) return;
        offerPopup = made->handle();
    }
    // Lowered only once a popup exists, so a failed instantiate above leaves the gate up and needs
    // no undoing.
    isAnimComplete = false;
    engine::Object* popup = offerPopup.get();
    // Done on each show, not just on creation, so that a reused popup also comes in above its
    // siblings.
    popup->setAsLastSibling();
    popup->transform().setLocalPosition({0, menus::kPopupWaitY, 0});
    SetBackground(true);
    engine::tween(*popup)
        .moveLocal({0, 0, 0}, kPopupSlideSeconds)
        .ease(engine::Ease::InOutBack)
        .then(this, &KTMainMenuHudController::AnimationCompleted);
}

void KTMainMenuHudController::OnOfferPopupClose() {
    engine::Object* popup = offerPopup.get();
    if (!isAnimComplete || !popup) return;
    // The offer can lie over the profile or settings panel, which still needs the dim behind it;
    // the fade plays only when neither is showing.
    const bool panelUp = Shown(profileView) || Shown(settingMenu);
    if (!panelUp) {
        if (engine::Object* bg = transparentBG.get()) {
            if (auto* fade = bg->get<engine::Animation>()) fade->playQueued(kFadeOutClip);
        }
    }
    isAnimComplete = false;
    Click();
    engine::tween(*popup)
        .moveLocal({0, menus::kPopupWaitY, 0}, kPopupSlideSeconds)
        .ease(engine::Ease::InOutBack)
        .then(this, &KTMainMenuHudController::DismissOfferPopup);
}

void KTMainMenuHudController::DismissOfferPopup() {
    // The panels are tested again instead of keeping the answer from OnOfferPopupClose, as they
    // may have changed during the slide.
    if (!Shown(profileView) && !Shown(settingMenu)) SetBackground(false);
    isAnimComplete = true;
    if (engine::Object* popup = offerPopup.get()) popup->destroyImmediate();
    offerPopup.reset();
}
