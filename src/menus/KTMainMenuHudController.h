#pragma once
// KTMainMenuHudController: the host of the menu's sliding popups: the profile panel, the settings
// panel, and the difficulty and continue popups of the puzzle play. It shows the dimmed
// background behind an open popup and closes the top popup when that is tapped, keeps the one
// animation gate (while a popup slides, every other open and close is dropped), loads the play
// popups from their templates and destroys them when they close, and closes everything at once
// when a notification takes over the screen. It stands on the scene's object named and tagged
// "Canvas - Popup", which the play popups reach by messages.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class KTProfileViewController;

namespace engine {
class Object;
}

class KTMainMenuHudController : public engine::Component {
  public:
    static constexpr const char* kDifficultyTemplate = "Panel - Difficulty";
    static constexpr const char* kDifficultyPhoneTemplate = "Panel - Difficulty Phone";
    static constexpr const char* kInProgressTemplate = "Panel - DifficultyContinue";
    static constexpr const char* kFadeOutClip = "UIFadeOut";
    // The new-pack announcement, its close message, and the message the back key sends it.
    static constexpr const char* kOfferTemplate = "New Pack Popup";
    static constexpr const char* kOfferCloseMessage = "CrossButtonTap";
    static constexpr const char* kOnOfferPopupCloseMessage = "OnOfferPopupClose";
    static constexpr float kPopupSlideSeconds = 0.5f;
    static constexpr float kProfileSlideSeconds = 0.25f;
    // The profile panel comes in from the right and rests one unit short of its mirror place.
    static constexpr float kProfileWaitX = 270;
    static constexpr float kProfileRestX = -269;

    engine::Handle<engine::Object> profileView;
    engine::Handle<KTProfileViewController> profileViewController;
    engine::Handle<engine::Object> transparentBG;
    engine::Handle<engine::Object> settingMenu;
    engine::Handle<engine::Object> hudCanvas;
    engine::Handle<engine::Object> bgTrans;

    // The animation gate: open while nothing slides.
    bool isAnimComplete = true;
    bool isDifficultyPopupOpen = false;
    engine::Handle<engine::Object> difficultyPanel;
    engine::Handle<engine::Object> inProgressPanel;
    engine::Handle<engine::Object> offerPopup;

    void OnProfileButtonClick();
    void HideProfilePopup();
    void OnSettingButtonPressed();
    void HideSettingPopup();
    void OnBackgroundPressed();
    // Whether the popup opens: not while another one slides.
    bool showDifficultyPopup();
    bool showInProgressPopup();
    void OnDifficultyPopupClose();
    void OnInProgressPopupClose();
    void NewGameInProgress();
    void AnimationCompleted();
    void UpdateInProgressPopup();
    void DismissDifficultyPopup();
    void DismissInProgressPopup();
    void UpdateDisplayName();
    void FeedbackButtonTap();
    void CloseAllPopups();
    // The new-pack announcement: made once from its template and slid in; closed by its own
    // close button, which sends "OnOfferPopupClose".
    void ShowOfferPopup();
    void OnOfferPopupClose();
    void DismissOfferPopup();

  protected:
    void awake() override;

  private:
    void Click();
    void SetBackground(bool shown);
    engine::Object* Open(const char* templateName, engine::Handle<engine::Object>& slot);
    void Close(engine::Object* popup, void (KTMainMenuHudController::*dismissed)());
    void Dismiss(engine::Handle<engine::Object>& slot);

    float dimAlpha_ = 1;
};
