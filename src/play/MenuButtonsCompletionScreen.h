#pragma once
// MenuButtonsCompletionScreen: the completion screen's small share menu. A menu button unfolds two
// icons, one that mails the finished picture and one that saves it to the device's photo gallery;
// each tap on one of them folds the menu again. It is responsible for asking the system's leave
// to write before a gallery save, for showing how the save went when the device kit answers
// (HandleOnImageSave, sent by name to the object of this name), and for keeping the completion
// screen's buttons still while one of its popups waits for an answer.
//
// A picture saved once while this screen shows is not saved again: the second tap says so.
#include <string>
#include <string_view>

#include "core/IKTPopupViewDelegate.h"
#include "engine/Ease.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
}

class MenuButtonsCompletionScreen : public engine::Component, public KTNetworkPlugin::IKTPopupViewDelegate {
  public:
    // The device kit's replies find this component by its object's name.
    static constexpr const char* kObjectName = "MenuButtonsCompletionScreen";
    static constexpr const char* kImageSaveReply = "HandleOnImageSave";

    // --- Scene data. ---
    engine::Handle<engine::Object> icon1;  // mail
    engine::Handle<engine::Object> icon2;  // save to the gallery
    engine::Handle<engine::Object> icon4;  // the menu button: where the icons fold back to
    float icon1position = 0;               // unfolded local heights
    float icon2position = 0;
    engine::Ease easeTypeOpen = engine::Ease::OutBack;
    engine::Ease easeTypeClose = engine::Ease::InBack;
    // The completion screen's buttons, still while a popup of this menu waits.
    engine::Handle<engine::CanvasGroup> screenButtons;

    float time1 = 0.2f;
    float time2 = 0.18f;

    // The menu button, the mail icon, the save icon.
    void OnClick();
    void emailClick();
    void downClick();
    // The device kit's answer to a gallery save: "true" or "false" in any letter case.
    void HandleOnImageSave(std::string status);

    void OKButtonPressed() override;
    void CloseButtonPressed() override;
    void CancelButtonPressed() override;

    bool Unfolded() const { return backAnim; }
    bool AlreadyImageSaved() const { return alreadyImageSaved; }
    bool PopupWaiting() const { return _photoLibPopup; }

  protected:
    void awake() override;
    void start() override;

  private:
    void Click();
    void FoldOrUnfold();
    void ShowPopup(std::string_view message, std::string_view title);
    void SetButtonsInteractive(bool on);

    bool backAnim = false;
    bool alreadyImageSaved = false;
    bool _photoLibPopup = false;
};
