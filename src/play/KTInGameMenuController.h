#pragma once
// KTInGameMenuController: the menus over the board during a puzzle. It is responsible for the pause
// menu (Exit, Restart, Background, Music, Help) with its dimmed cover, the view-tools menu behind
// the eye button with the picture preview, the top bar's zoom, pan and fit switches that fold
// behind an arrow, and the new-pack dialog a notification asks for during play. Every handler is
// reached from a control of the puzzle scene, a tween's end, or the puzzle flow; the component
// decides nothing of its own but at its first frame.
//
// The clock stops while the pause menu is open; a way of closing it that goes back to the board
// (a tap outside it, the music and background panels' close) lets it run on. Tweens run on real
// time unless said otherwise.
#include <string>

#include "core/IKTPopupViewDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
class Toggle;
}  // namespace engine

class GamePlayManager;
class PowerUpManager;
class Timer;

class KTInGameMenuController : public engine::Component, public KTNetworkPlugin::IKTPopupViewDelegate {
  public:
    static constexpr const char* kBackgroundIn = "BackgroundIn";
    static constexpr const char* kBackgroundOut = "BackgroundOut";
    static constexpr const char* kNewBadgeVersion = "v4.2.0";
    static constexpr const char* kPushMessage =
        "Would you like to see the new puzzle pack? Your current progress will be automatically saved.";
    static constexpr const char* kPushTitle = "New pack is available";
    static constexpr const char* kPushYes = "Yes";
    static constexpr const char* kPushNotNow = "Not now";
    // The pause menu grows from a button's size to its own, and shrinks back.
    static constexpr float kClosedWidth = 208;
    static constexpr float kClosedHeight = 140;
    static constexpr float kOpenWidth = 660;
    static constexpr float kOpenHeight = 388;
    static constexpr float kClosingHeight = 318;
    static constexpr float kClosingWidth = 588;
    static constexpr float kLabelOff = 0.5f;
    // The top bar's flap, folded and unfolded, and the arrow's turn when unfolded.
    static constexpr float kFlapUnfoldedX = -645;
    static constexpr float kFlapFoldedX = -146;
    static constexpr float kArrowUnfolded = -180;

    // --- Scene data. ---
    engine::Handle<engine::Object> menuBackground;  // the panel whose size is animated
    engine::Handle<engine::Object> menuButtons;
    engine::Handle<engine::Object> gameMenuButton;
    engine::Handle<engine::Object> blackout;  // the dim cover; its two children are the pause images
    engine::Handle<engine::Object> blackoutCollider;
    engine::Handle<engine::Object> blocker;
    engine::Handle<engine::Object> eyeButton;
    engine::Handle<engine::Object> eyeExitButton;
    engine::Handle<engine::Object> eyeButtons;
    engine::Handle<engine::Object> previewWindow;
    engine::Handle<engine::Toggle> previewToggle;
    engine::Handle<engine::Toggle> zoomToggle;
    engine::Handle<engine::Toggle> panToggle;
    engine::Handle<engine::Graphic> zoomLabel;
    engine::Handle<engine::Graphic> panLabel;
    engine::Handle<engine::Object> topBar;
    engine::Handle<engine::Object> topFlap;
    engine::Handle<engine::Object> topArrow;
    engine::Handle<engine::Object> backgroundPanel;  // carries the BackgroundIn and BackgroundOut clips
    engine::Handle<engine::Object> newBadge;
    engine::Handle<engine::Object> pushDialog;
    engine::Handle<engine::Object> musicPanel;
    // The controls beside the menus (game menu, eye, top bar). The pause menu's cover lies over
    // them, as over the rest of the board; the view tools' cover lies under them.
    engine::Handle<engine::Object> hudControls;
    // The How-to-play card the Help entry shows over the pause menu; it goes with the menu.
    engine::Handle<engine::Object> helpCard;
    engine::Handle<GamePlayManager> gamePlay;
    engine::Handle<Timer> timer;

    // Raised when the player turns the new-pack dialog down: the notification is spent.
    engine::Event<> pushDeclined;

    // --- The pause menu. ---
    void ShowMenu();
    void CloseMenu();
    void HideMenuImidiately();
    void StartClosingWidth();
    void OnExitPuzzle();
    void OnRestart();
    void OnBackground();
    void OnMusic();
    void OnHelp();
    void OnMusicClose();
    void OnBackgroundDisappear();
    void OnBackgroundViewDisappear();
    // A tap on the cover beside whatever is open: it closes, and the clock runs on.
    void OnTapOutside();
    bool MenuOpen() const { return menuOpen_; }
    // The back key over the How-to-play card: the card goes and the menu stays, as a popup over
    // the menu goes first. False when no card shows.
    bool CloseHelp();

    // --- The view-tools menu. ---
    void ShowEyeMenu();
    void ExitEyeMenu();
    void ExitEyeMenuAfterDelay();
    void TogglePreviewWindow();
    void HidePreviewWindow();
    void TogglePreviewButton() {}
    // The switches' own events, for the handlers above.
    void TogglePreviewFromSwitch(bool) { TogglePreviewWindow(); }

    // --- The top bar. ---
    void ToggleTopMenu();
    void ToggleZoom();
    void TogglePan();
    void ToggleFitToScreen();
    void ToggleZoomFromSwitch(bool) { ToggleZoom(); }
    void TogglePanFromSwitch(bool) { TogglePan(); }
    bool TopMenuClosed() const { return isTopMenuClosed; }

    // --- The new-pack dialog. ---
    void OnPushBackDialog();
    void OnPushBackDisappear();

    // The win: the eye button takes no more taps; a restart gives them back.
    void DisableInGameMenu();
    void EnableInGameMenu();

    // The restart confirmation.
    void OKButtonPressed() override;
    void CloseButtonPressed() override;
    void CancelButtonPressed() override;

    // The new-pack dialog's answers, on a fresh receiver of their own.
    class NotificationPopup : public engine::Component, public KTNetworkPlugin::IKTPopupViewDelegate {
      public:
        engine::Handle<KTInGameMenuController> menu;
        void OKButtonPressed() override;
        void CloseButtonPressed() override;
        void CancelButtonPressed() override;
    };

  protected:
    void start() override;

  private:
    void Click();
    void PauseClock();
    void ResumeClock();
    void SetBackgroundWidth(float width);
    void SetBackgroundHeight(float height);
    void SetBackgroundSize(float width, float height);
    void SetBlackoutAlpha(float alpha);
    void GrowHeight();
    void ShowButtons();
    void HideButtons();
    void PauseImages(bool shown);
    // Puts the cover (the blackout and its collider) over the controls or back under them.
    void CoverControls(bool over);
    void EyeMenuOpened();
    void EyeMenuClosed();
    void EyeButtonsFolded();
    void TopBarDone();
    void Fold(bool fold);
    void PlayClip(const char* clip);
    bool StoreSwitch(engine::Toggle* toggle, engine::Graphic* label, const char* preference);

    bool _restartPopup = false;
    bool eyeMenuInAnimation = false;
    bool topMenuInAnimation = false;
    bool isTopMenuClosed = false;
    bool _isBackground = false;
    bool isPreviewWindowClosing = false;
    bool menuOpen_ = false;
    // The cover's own alpha as the layout made it: its fade runs up to it.
    float coverAlpha_ = 1;
    // The cover's place among its siblings as the layout made it, under the controls.
    int coverHome_ = -1;
};
