#pragma once
// KTProfileViewController: the profile panel at the side of the menu. It shows the player's
// display name (also, clamped, in the header), the avatars, the fastest completion time, the
// number of completed puzzles and of packs in the collection, and carries the social log-in
// button. The popup host slides it in; it slides itself out.
#include <string>

#include "core/IKTPopupViewDelegate.h"
#include "core/NavigationHelper.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AdjustWidthWithText;
class KTAvatarHandler;
class KTMainMenuHudController;
class KTSettingScreenController;

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

class KTProfileViewController : public engine::Component,
                                public KTNetworkPlugin::IKTPopupViewDelegate,
                                public IKTProfilePanel {
  public:
    // The header shows whole words of the name up to this many characters.
    static constexpr int kHeaderNameLength = 14;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kWaitX = 270;
    static constexpr const char* kActivityTemplate = "Activity - Loading";
    static constexpr const char* kFadeOutClip = "UIFadeOut";

    // The answer of a social log-in.
    struct ResponseObject {
        bool error = false;
        std::string message;
    };

    engine::Handle<engine::Text> _name;
    engine::Handle<engine::Text> _headerName;
    engine::Handle<AdjustWidthWithText> _adjustText;
    engine::Handle<engine::Text> _completedGames;
    engine::Handle<engine::Text> _ownedPacks;
    engine::Handle<engine::Text> _fastestTimeToCompletePuzzle;
    engine::Handle<KTAvatarHandler> _avatarProfile;
    engine::Handle<KTAvatarHandler> _avatarHeader;
    engine::Handle<engine::Object> _container;
    engine::Handle<engine::Object> _bg;
    engine::Handle<KTMainMenuHudController> menuController;
    engine::Handle<KTSettingScreenController> settingController;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Object> _activity;
    bool _buttonPressed = false;
    bool updateAvatar = true;

    void UpdateProfileDisplay();
    void UpdateStats();
    void OnCloseButtonPressed();
    void DismissProfilePopup();
    void OnFacebookButtonPressed();
    void FacebookResponse(const ResponseObject& responseObj);
    // The loading indicator of a social log-in, when one runs.
    void DestroyActivity();
    // A notification took over: a running social log-in ends, and both social buttons take taps.
    void CancelSocialLogIn();

    void OKButtonPressed() override;
    void CloseButtonPressed() override;
    void CancelButtonPressed() override;

    engine::Object* ProfileContainer() const override { return _container.get(); }

  protected:
    void awake() override;
    void start() override;

  private:
    void Click();
    void SetSocialButtons(bool responsive);
    bool IsLoggedIn() const;
    void RefreshAvatars();
    float bgAlpha_ = 1;
};

// The social log-in. This edition signs in with no social network: every request is answered at
// once with an error, so the button never leaves the menu waiting.
class KTFacebookController {
  public:
    static constexpr const char* kNotAvailable = "Social log-in is not available in this edition.";

    static void LogIn(KTProfileViewController& profile) { profile.FacebookResponse({true, kNotAvailable}); }
};
