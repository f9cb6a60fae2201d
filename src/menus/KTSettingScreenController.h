#pragma once
// KTSettingScreenController: the settings popup: the music and sound-effect switches, which act at
// once and are kept in the preferences the hub reads at every start, the contact button that
// opens the feedback mail, and the social log-in button, which follows the profile's. The popup
// host slides it in; it slides itself out.
#include "core/IKTPopupViewDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class KTMainMenuHudController;
class ToggleSpriteSwapUGUI;

namespace engine {
class Button;
class Object;
}  // namespace engine

class KTSettingScreenController : public engine::Component, public KTNetworkPlugin::IKTPopupViewDelegate {
  public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr const char* kFadeOutClip = "UIFadeOut";

    engine::Handle<ToggleSpriteSwapUGUI> musicButton;
    engine::Handle<ToggleSpriteSwapUGUI> soundButton;
    engine::Handle<KTMainMenuHudController> menuController;
    engine::Handle<engine::Object> bg;
    engine::Handle<engine::Button> button;

    void SetActiveFBButton(bool active);
    void OnCloseButtonPressed();
    void DismissSettingPopup();
    void OnContactUsPressed();
    void ToggleMusicOn();
    void ToggleMusicOff();
    void ToggleSFXOn();
    void ToggleSFXOff();

    void OKButtonPressed() override;
    void CloseButtonPressed() override;
    void CancelButtonPressed() override;

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;

  private:
    void Click();
    void Store(std::string_view key, int value);
    float bgAlpha_ = 1;
};
