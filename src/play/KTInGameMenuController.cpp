/*
 * Drives the menus over a running puzzle: the pause menu with its background and music panels, the
 * view tools, the folding top bar and the new-pack dialog. The pause menu and the view tools share
 * one dark cover and its tap collider, so menuOpen_, _isBackground and the active state of the
 * tools' group tell who is using them, and OnTapOutside reads these to choose what to close.
 * Opening and closing run as tweens whose end callbacks set the final state. CloseMenu does not
 * touch the clock; handlers that return to play resume it themselves. Restarting and leaving are
 * passed on to GamePlayManager.
 */
#include "play/KTInGameMenuController.h"

#include "board/hud/Timer.h"
#include "board/view/KTInputManager.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "engine/core/Animation.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Graphic.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/Toggle.h"
#include "platform/PrefStore.h"
#include "play/GamePlayManager.h"
#include "play/PowerUpManager.h"
#include "services/SoundFxManager.h"

namespace {

using engine::Ease;
using engine::tween;

constexpr float kCoverSeconds = 0.1f;
constexpr float kWidenSeconds = 0.1f;
constexpr float kHeightenSeconds = 0.15f;
constexpr float kButtonsSeconds = 0.2f;
constexpr float kCloseSeconds = 0.08f;
constexpr float kFoldedScale = 0.01f;
constexpr float kEyeOpenSeconds = 0.25f;
constexpr float kEyeCloseSeconds = 0.18f;
constexpr float kEyeFolded = 0.001f;
constexpr float kEyeDelay = 0.01f;
constexpr float kUnfoldSeconds = 0.25f;
constexpr float kFoldSeconds = 0.18f;
// The value read when a preference was never stored, so panning and zooming start out allowed.
constexpr int kAllowed = 1;

// An empty handle is skipped, so callers need not check whether the scene has the part.
void SetShown(const engine::Handle<engine::Object>& handle, bool shown) {
    if (engine::Object* o = handle.get()) o->setActive(shown);
}

glm::vec3 WithY(glm::vec3 v, float y) {
    return {v.x, y, v.z};
}
glm::vec3 WithX(glm::vec3 v, float x) {
    return {x, v.y, v.z};
}

}  // namespace

void KTInGameMenuController::start() {
    // In the matching version the badge is left as the scene has it, not switched on.
    if (KTConstants::KT_VERSION != kNewBadgeVersion) SetShown(newBadge, false);
    // The cover's own alpha is kept as its full strength before a fade can change it.
    // SetBlackoutAlpha multiplies by it: with a cover of 0.6, a tween value of 0.5 draws 0.3.
    if (engine::Object* cover = blackout.get())
        if (auto* image = cover->get<engine::Graphic>()) coverAlpha_ = image->alpha();
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    platform::PrefStore& prefs = hub->Preferences();
    // The switches are set without notifying, so showing the stored state does not count as a tap
    // that clicks and stores it again.
    auto show = [](engine::Toggle* toggle, engine::Graphic* label, bool allowed) {
        if (toggle) toggle->setIsOnWithoutNotify(allowed);
        if (label) label->setAlpha(allowed ? 1 : kLabelOff);
    };
    show(panToggle.get(), panLabel.get(), prefs.GetInt(KTInputManager::kPanPreference, kAllowed) != 0);
    show(zoomToggle.get(), zoomLabel.get(), prefs.GetInt(KTInputManager::kZoomPreference, kAllowed) != 0);
}

void KTInGameMenuController::Click() {
    if (GameDirector* hub = GameDirector::Instance(world()))
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayGeneralSound();
}

void KTInGameMenuController::PauseClock() {
    if (Timer* clock = timer.get()) clock->Pause();
}

void KTInGameMenuController::ResumeClock() {
    if (Timer* clock = timer.get()) clock->Resume();
}

void KTInGameMenuController::SetBackgroundWidth(float width) {
    if (engine::Object* panel = menuBackground.get())
        panel->transform().setSizeWithCurrentAnchors(engine::Axis::Horizontal, width);
}

void KTInGameMenuController::SetBackgroundHeight(float height) {
    if (engine::Object* panel = menuBackground.get())
        panel->transform().setSizeWithCurrentAnchors(engine::Axis::Vertical, height);
}

void KTInGameMenuController::SetBackgroundSize(float width, float height) {
    SetBackgroundWidth(width);
    SetBackgroundHeight(height);
}

void KTInGameMenuController::SetBlackoutAlpha(float alpha) {
    if (engine::Object* cover = blackout.get())
        if (auto* image = cover->get<engine::Graphic>()) image->setAlpha(alpha * coverAlpha_);
}

// Switches the cover's children, not the cover itself: the view tools and the music panel use the
// same cover without the pause images.
void KTInGameMenuController::PauseImages(bool shown) {
    if (engine::Object* cover = blackout.get())
        for (engine::Object& child : cover->children()) child.setActive(shown);
}

// Moves the cover's parent among its siblings, above the HUD controls or back to its first place.
// This works only while both hang under the same parent, since sibling indices of different
// parents can't be compared. With the cover at 2 and the controls at 5, moving it to 5 shifts the
// controls down to 4, so the cover ends up just after them.
void KTInGameMenuController::CoverControls(bool over) {
    engine::Object* shade = blackout.get();
    engine::Object* cover = shade ? shade->parent() : nullptr;
    engine::Object* controls = hudControls.get();
    if (!cover || !controls || cover->parent() != controls->parent()) return;
    // A negative value means the home place is not known yet; it is taken once, before the first
    // move, so later calls can't mistake the raised place for it.
    if (coverHome_ < 0) coverHome_ = cover->siblingIndex();
    if (!over) {
        cover->setSiblingIndex(coverHome_);
    } else if (cover->siblingIndex() < controls->siblingIndex()) {
        // Just after the controls: drawn over them, and the first to take a tap there.
        cover->setSiblingIndex(controls->siblingIndex());
    }
}

// --- The pause menu. ---

void KTInGameMenuController::ShowMenu() {
    // With the view tools open the game-menu button stands beside them, over their cover: a tap on
    // it closes the tools, as a tap on the cover does, so no menu opens over them and leaves them
    // uncovered when it closes.
    if (engine::Object* tools = eyeButtons.get(); tools && tools->activeSelf()) {
        ExitEyeMenu();
        return;
    }
    Click();
    PauseClock();
    // Set before the animation starts, so ShowEyeMenu refuses from the first frame on; it is
    // cleared in HideMenuImidiately, once closing has ended.
    menuOpen_ = true;
    CoverControls(true);
    SetShown(helpCard, false);
    SetShown(blackoutCollider, true);
    SetShown(blackout, true);
    SetShown(gameMenuButton, false);
    SetShown(menuBackground, true);
    // Closing leaves the panel at 1 by 1, so the start size is set before the panel is first drawn
    // and not left to the tween's first step.
    SetBackgroundSize(kClosedWidth, kClosedHeight);
    if (engine::Object* cover = blackout.get())
        tween(*cover)
            .value(0, 1, kCoverSeconds)
            .ease(Ease::OutExpo)
            .ignoreTimeScale()
            .onValue(this, &KTInGameMenuController::SetBlackoutAlpha);
    // The panel widens first and its end callback starts the growth in height together with the
    // buttons. With these times the width takes 0.1 s and the buttons another 0.2 s, so the menu
    // stands after about 0.3 s. The tweens ignore the time scale and so run even while game time
    // is stopped.
    if (engine::Object* panel = menuBackground.get())
        tween(*panel)
            .value(kClosedWidth, kOpenWidth, kWidenSeconds)
            .ease(Ease::OutExpo)
            .ignoreTimeScale()
            .onValue(this, &KTInGameMenuController::SetBackgroundWidth)
            .then(this, &KTInGameMenuController::GrowHeight);
}

void KTInGameMenuController::GrowHeight() {
    if (engine::Object* panel = menuBackground.get())
        tween(*panel)
            .value(kClosedHeight, kOpenHeight, kHeightenSeconds)
            .ease(Ease::OutBack)
            .ignoreTimeScale()
            .onValue(this, &KTInGameMenuController::SetBackgroundHeight);
    ShowButtons();
}

void KTInGameMenuController::ShowButtons() {
    engine::Object* group = menuButtons.get();
    if (!group) return;
    group->setActive(true);
    // Only the y scale is opened, from whatever height the last closing left it at, normally
    // kFoldedScale.
    tween(*group)
        .scale(WithY(group->transform().localScale(), 1), kButtonsSeconds)
        .ease(Ease::OutBack)
        .ignoreTimeScale();
}

// Closes the pause menu from whatever state it is in, also halfway through opening. The panel and
// the buttons fold side by side for the same time, and their callbacks hide them.
void KTInGameMenuController::CloseMenu() {
    SetShown(musicPanel, false);
    SetShown(helpCard, false);
    Click();
    if (engine::Object* panel = menuBackground.get()) {
        // Without this, a widening still under way would go on to GrowHeight and bring the buttons
        // back after the close.
        engine::stopTweens(*panel);
        tween(*panel)
            .value(kClosingHeight, kClosedHeight, kCloseSeconds)
            .ease(Ease::OutBack)
            .ignoreTimeScale()
            .onValue(this, &KTInGameMenuController::SetBackgroundHeight)
            .then(this, &KTInGameMenuController::HideMenuImidiately);
    } else {
        HideMenuImidiately();
    }
    if (engine::Object* group = menuButtons.get()) {
        engine::stopTweens(*group);
        tween(*group)
            .scale(WithY(group->transform().localScale(), kFoldedScale), kCloseSeconds)
            .ease(Ease::OutExpo)
            .ignoreTimeScale()
            .then(this, &KTInGameMenuController::HideButtons);
    }
}

void KTInGameMenuController::HideButtons() {
    SetShown(menuButtons, false);
}

void KTInGameMenuController::HideMenuImidiately() {
    SetShown(helpCard, false);
    // While the background panel is open it still needs the collider to catch taps outside it, so
    // the end of the pause menu's closing must not take it away.
    if (!_isBackground) SetShown(blackoutCollider, false);
    SetShown(blackout, false);
    SetShown(menuBackground, false);
    SetShown(gameMenuButton, true);
    SetBackgroundSize(1, 1);
    menuOpen_ = false;
}

void KTInGameMenuController::StartClosingWidth() {
    if (engine::Object* panel = menuBackground.get())
        tween(*panel)
            .value(kClosingWidth, 0, kCloseSeconds)
            .ease(Ease::OutBack)
            .ignoreTimeScale()
            .onValue(this, &KTInGameMenuController::SetBackgroundWidth)
            .then(this, &KTInGameMenuController::HideMenuImidiately);
    else
        HideMenuImidiately();
}

void KTInGameMenuController::OnExitPuzzle() {
    Click();
    CloseMenu();
    if (GamePlayManager* play = gamePlay.get()) play->LeaveToMenu(true);
}

// Hands itself to the popup as the receiver of the answer, which comes back through
// OKButtonPressed, CancelButtonPressed or CloseButtonPressed. The flag is up while the question is
// open.
void KTInGameMenuController::OnRestart() {
    Click();
    _restartPopup = true;
    if (KTPopupController* popups = KTPopupController::Instance(world()))
        popups->ShowTwoButtonPopup(*this, KTConstants::RESTART_MESSAGE, KTConstants::ALERT_TITLE,
                                   KTConstants::YES_TEXT, KTConstants::NO_TEXT, true);
}

void KTInGameMenuController::OKButtonPressed() {
    Click();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    _restartPopup = false;
    if (GamePlayManager* play = gamePlay.get()) play->RestartBoard();
}

void KTInGameMenuController::CancelButtonPressed() {
    Click();
    _restartPopup = false;
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
}

// Counts as a "no" and closes the pause menu as well, whereas CancelButtonPressed leaves the menu
// open behind the popup.
void KTInGameMenuController::CloseButtonPressed() {
    CancelButtonPressed();
    CloseMenu();
}

// Activates the panel before queueing the clip, for the in clip and the out clip alike.
void KTInGameMenuController::PlayClip(const char* clip) {
    if (engine::Object* panel = backgroundPanel.get()) {
        panel->setActive(true);
        if (auto* animation = panel->get<engine::Animation>()) animation->playQueued(clip);
    }
}

void KTInGameMenuController::OnBackground() {
    Click();
    PlayClip(kBackgroundIn);
    SetShown(blocker, true);
    SetShown(blackoutCollider, true);
    // Must be set before CloseMenu: HideMenuImidiately, which CloseMenu reaches at once or through
    // its tween, reads it to decide whether the collider stays.
    _isBackground = true;
    CloseMenu();
    // The clock stays stopped while the panel is open; OnBackgroundViewDisappear resumes it.
    PauseClock();
}

// Swaps the menu's panel and buttons for the music panel but keeps the cover. menuOpen_ stays
// true, so the view tools can't be opened meanwhile.
void KTInGameMenuController::OnMusic() {
    Click();
    PauseImages(false);
    // An unfolding cut short leaves the buttons at some height in between; the next ShowButtons
    // scales from there to 1.
    if (engine::Object* group = menuButtons.get()) engine::stopTweens(*group);
    SetShown(menuButtons, false);
    SetShown(menuBackground, false);
    SetShown(helpCard, false);
    SetShown(blackoutCollider, true);
    SetShown(blackout, true);
    SetShown(musicPanel, true);
    SetBackgroundSize(1, 1);
}

void KTInGameMenuController::OnHelp() {
    Click();
}

// Tells the caller whether there was a card to close. A card under an inactive parent counts as
// closed, because the test looks at the whole hierarchy.
bool KTInGameMenuController::CloseHelp() {
    engine::Object* card = helpCard.get();
    if (!card || !card->activeInHierarchy()) return false;
    Click();
    card->setActive(false);
    return true;
}

void KTInGameMenuController::OnMusicClose() {
    ResumeClock();
    // Brings back the images that OnMusic hid, so the next pause menu has them; CloseMenu then
    // hides the music panel itself.
    PauseImages(true);
    CloseMenu();
}

void KTInGameMenuController::OnBackgroundViewDisappear() {
    Click();
    PlayClip(kBackgroundOut);
    SetShown(blocker, false);
    SetShown(blackoutCollider, false);
    // Lowered before CloseMenu, so the end of the closing hides the collider instead of keeping it
    // for the background panel.
    _isBackground = false;
    CloseMenu();
    ResumeClock();
}

// Closes the panels without playing the out clip and also closes the view tools; ExitEyeMenu does
// nothing when they are not open.
void KTInGameMenuController::OnBackgroundDisappear() {
    Click();
    SetShown(blocker, false);
    SetShown(musicPanel, false);
    SetShown(blackoutCollider, false);
    _isBackground = false;
    CloseMenu();
    ExitEyeMenu();
    ResumeClock();
}

// The order of the tests matters. menuOpen_ is still true while the music panel is open, and also
// for the moment the menu takes to fold after OnBackground, so both panels are tested before the
// menu. One tap closes one thing.
void KTInGameMenuController::OnTapOutside() {
    if (_isBackground) {
        OnBackgroundViewDisappear();
    } else if (musicPanel && musicPanel->activeSelf()) {
        OnMusicClose();
    } else if (menuOpen_) {
        CloseMenu();
        ResumeClock();
    } else if (eyeButtons && eyeButtons->activeSelf()) {
        ExitEyeMenu();
    }
}

// --- The view-tools menu. ---

void KTInGameMenuController::ShowEyeMenu() {
    // Refused while the tools are still moving or a power-up animation runs, and once the puzzle
    // is complete. Without a GamePlayManager or a PowerUpManager, the tests that need them are
    // passed over.
    GamePlayManager* play = gamePlay.get();
    PowerUpManager* powerUps = play ? play->GetPowerUpManager() : nullptr;
    if (eyeMenuInAnimation || (powerUps && !powerUps->PowerUpAnimationCompleted())) return;
    // Not over the pause menu or a panel: closing the tools would take their cover away.
    if ((play && play->GameCompleted()) || menuOpen_ || _isBackground) return;
    // The pause menu may have left the cover above the HUD controls; here it goes back to its own
    // place.
    CoverControls(false);
    SetShown(blackoutCollider, true);
    SetShown(blackout, true);
    // No fade here: the cover is set to full strength at once, whatever value an earlier fade
    // left.
    SetBlackoutAlpha(1);
    PauseImages(false);
    // Holds off both ShowEyeMenu and ExitEyeMenu until EyeMenuOpened clears it. With no group
    // there is no tween to call that, so it is called directly below; otherwise the flag would
    // stay up.
    eyeMenuInAnimation = true;
    SetShown(eyeButton, false);
    SetShown(eyeExitButton, true);
    Click();
    engine::Object* group = eyeButtons.get();
    if (!group) {
        EyeMenuOpened();
        return;
    }
    group->setActive(true);
    // Starts from a sliver, so the group unfolds sideways from 0.001 to 1 even if it was left at
    // full width.
    group->transform().setLocalScale({kEyeFolded, 1, 1});
    tween(*group)
        .scale(glm::vec3{1, 1, 1}, kEyeOpenSeconds)
        .ease(Ease::OutBack)
        .ignoreTimeScale()
        .then(this, &KTInGameMenuController::EyeMenuOpened);
}

void KTInGameMenuController::EyeMenuOpened() {
    eyeMenuInAnimation = false;
}

void KTInGameMenuController::ExitEyeMenu() {
    engine::Object* group = eyeButtons.get();
    if (eyeMenuInAnimation || !group || !group->activeSelf()) return;
    // HidePreviewWindow raises this flag. The next call that gets this far merely lowers it and
    // leaves the tools open, so hiding the preview does not close them along with it.
    if (isPreviewWindowClosing) {
        isPreviewWindowClosing = false;
        return;
    }
    SetShown(blackout, false);
    // ShowEyeMenu hid the pause images; they must be active again before the pause menu next shows
    // the cover.
    PauseImages(true);
    eyeMenuInAnimation = true;
    SetShown(blackoutCollider, false);
    SetShown(eyeButton, true);
    tween(*group)
        .scale(WithX(group->transform().localScale(), kEyeFolded), kEyeCloseSeconds)
        .ease(Ease::InCubic)
        .ignoreTimeScale()
        .then(this, &KTInGameMenuController::EyeButtonsFolded);
    // Runs as long as the fold above, and its end clears the animation flag through EyeMenuClosed.
    // Without an exit button that call is made at once, so the flag can't stay up.
    if (engine::Object* exit = eyeExitButton.get())
        tween(*exit)
            .scale(WithX(exit->transform().localScale(), 1), kEyeCloseSeconds)
            .ease(Ease::InCubic)
            .ignoreTimeScale()
            .then(this, &KTInGameMenuController::EyeMenuClosed);
    else
        EyeMenuClosed();
}

void KTInGameMenuController::EyeButtonsFolded() {
    SetShown(eyeButtons, false);
}

void KTInGameMenuController::EyeMenuClosed() {
    eyeMenuInAnimation = false;
    SetShown(eyeButton, true);
    SetShown(eyeExitButton, false);
}

// The guards in ExitEyeMenu are tested when the delay of a hundredth of a second has passed, not
// at the time of this call.
void KTInGameMenuController::ExitEyeMenuAfterDelay() {
    invoke(&KTInGameMenuController::ExitEyeMenu, kEyeDelay);
}

void KTInGameMenuController::TogglePreviewWindow() {
    if (engine::Object* window = previewWindow.get()) window->setActive(!window->activeSelf());
    if (GameDirector* hub = GameDirector::Instance(world()))
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayTogglePreviewWindow();
}

void KTInGameMenuController::HidePreviewWindow() {
    isPreviewWindowClosing = true;
    // Moved without notifying, so listeners on the switch do not react on top of the window being
    // hidden directly below.
    if (engine::Toggle* toggle = previewToggle.get()) toggle->setIsOnWithoutNotify(false);
    SetShown(previewWindow, false);
}

// --- The top bar. ---

void KTInGameMenuController::ToggleTopMenu() {
    if (topMenuInAnimation) return;
    Click();
    Fold(!isTopMenuClosed);
}

// Moves the arrow, the flap and the bar side by side. isTopMenuClosed already holds the target
// state during the movement, and TopBarDone relies on that; topMenuInAnimation keeps further taps
// out until then. Unlike the pause menu's tweens, these follow the time scale.
void KTInGameMenuController::Fold(bool fold) {
    isTopMenuClosed = fold;
    topMenuInAnimation = true;
    const float seconds = fold ? kFoldSeconds : kUnfoldSeconds;
    const Ease ease = fold ? Ease::InCubic : Ease::OutBack;
    if (engine::Object* arrow = topArrow.get())
        tween(*arrow).rotateZ(fold ? 0 : kArrowUnfolded, seconds).ease(Ease::Linear);
    if (engine::Object* flap = topFlap.get())
        tween(*flap).moveLocalX(fold ? kFlapFoldedX : kFlapUnfoldedX, seconds).ease(ease);
    engine::Object* bar = topBar.get();
    // With no bar there is no tween to report the end, so the flag is cleared here.
    if (!bar) {
        TopBarDone();
        return;
    }
    // Folded, the bar is a sliver a thousandth wide whose switches would still show as a line.
    if (!fold) bar->setActive(true);
    // The bar's tween ends the animation, so it lasts two frames longer than the arrow's and the
    // flap's, which are then done. At 60 frames a second, folding takes 0.18 + 0.033, about 0.21
    // s.
    const float frames = 2 * world().time().deltaTime;
    tween(*bar)
        .scale(fold ? glm::vec3{kEyeFolded, 1, 1} : glm::vec3{1, 1, 1}, seconds + frames)
        .ease(ease)
        .then(this, &KTInGameMenuController::TopBarDone);
}

void KTInGameMenuController::TopBarDone() {
    topMenuInAnimation = false;
    // After folding, the bar is switched off; after unfolding it stays active.
    if (engine::Object* bar = topBar.get(); bar && isTopMenuClosed) bar->setActive(false);
}

// Called after the switch has already flipped, so isOn() is the new value. Returns false when the
// tap was not taken. Without a hub nothing is stored, though the label still follows the switch.
bool KTInGameMenuController::StoreSwitch(engine::Toggle* toggle, engine::Graphic* label,
                                         const char* preference) {
    if (!toggle) return false;
    if (topMenuInAnimation) {
        // The tap is not taken: the switch shows what is stored.
        toggle->setIsOnWithoutNotify(!toggle->isOn());
        return false;
    }
    Click();
    if (GameDirector* hub = GameDirector::Instance(world()))
        hub->Preferences().SetInt(preference, toggle->isOn() ? 1 : 0);
    if (label) label->setAlpha(toggle->isOn() ? 1 : kLabelOff);
    return true;
}

void KTInGameMenuController::ToggleZoom() {
    StoreSwitch(zoomToggle.get(), zoomLabel.get(), KTInputManager::kZoomPreference);
}

void KTInGameMenuController::TogglePan() {
    StoreSwitch(panToggle.get(), panLabel.get(), KTInputManager::kPanPreference);
}

void KTInGameMenuController::ToggleFitToScreen() {
    if (topMenuInAnimation) return;
    Click();
    if (KTInputManager* view = KTInputManager::Instance(world())) view->FitToScreen();
}

// --- The new-pack dialog. ---

void KTInGameMenuController::OnPushBackDialog() {
    // A new answer component is added for this question and destroys itself once answered. It
    // refers to the menu through a handle, which can be empty by then, hence its null checks.
    auto& answer = object().add<NotificationPopup>();
    answer.menu = engine::Handle<KTInGameMenuController>(this);
    if (KTPopupController* popups = KTPopupController::Instance(world()))
        popups->ShowTwoButtonPopup(answer, kPushMessage, kPushTitle, kPushYes, kPushNotNow, true);
}

// Closes the scene's own dialog, and raises the same signal as a "no" in the popup.
void KTInGameMenuController::OnPushBackDisappear() {
    Click();
    SetShown(pushDialog, false);
    SetShown(blackoutCollider, false);
    _isBackground = false;
    ResumeClock();
    pushDeclined.raise();
}

void KTInGameMenuController::NotificationPopup::OKButtonPressed() {
    KTInGameMenuController* owner = menu.get();
    if (owner) owner->Click();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    if (owner)
        if (GamePlayManager* play = owner->gamePlay.get()) play->LeaveToMenu(true);
    // Last, because the steps above still use this component's handle and world.
    destroy();
}

// Both the close button and "not now" end here. The popup is dismissed and the component removed
// even when the menu is gone; only the signal is then left out.
void KTInGameMenuController::NotificationPopup::CloseButtonPressed() {
    KTInGameMenuController* owner = menu.get();
    if (owner) {
        owner->Click();
        owner->pushDeclined.raise();
    }
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    destroy();
}

void KTInGameMenuController::NotificationPopup::CancelButtonPressed() {
    CloseButtonPressed();
}

// The eye button stays visible but takes no taps until EnableInGameMenu; the game-menu button and
// the top bar are not affected.
void KTInGameMenuController::DisableInGameMenu() {
    if (engine::Object* eye = eyeButton.get())
        if (auto* button = eye->get<engine::Selectable>()) button->setInteractable(false);
}

void KTInGameMenuController::EnableInGameMenu() {
    if (engine::Object* eye = eyeButton.get())
        if (auto* button = eye->get<engine::Selectable>()) button->setInteractable(true);
}
