#pragma once
// KTPopupViewController: the component of the popup template "General - Popup". It fills the
// popup (title, message, one or two buttons, an optional close button), slides its panel in, and
// on a tap slides it out and only then hands the answer to the receiver. A popup takes one
// answer: a second tap while it slides out is ignored, so that it never answers twice and so
// dismisses the next popup unseen.
#include <string>
#include <string_view>

#include "core/IKTPopupViewDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class KTPopupViewController : public engine::Component {
  public:
    static constexpr float kSlideInSeconds = 0.25f;
    static constexpr float kSlideOutSeconds = 0.5f;
    // Where the panel waits, below the screen, and where it shows.
    static constexpr float kOffScreenY = -1536;
    static constexpr float kOnScreenY = 0;
    // The OK button's place beside the Cancel button in a two-button popup.
    static constexpr float kTwoButtonOkX = -200;
    static constexpr const char* kFadeOutClip = "UIFadeOut";

    // The template's parts.
    engine::Handle<engine::Text> _popupTitle;
    engine::Handle<engine::Text> _popupMessage;
    engine::Handle<engine::Text> _okBtnText;
    engine::Handle<engine::Text> _okBtnTextPressed;
    engine::Handle<engine::Text> _cancelBtnText;
    engine::Handle<engine::Text> _cancelBtnTextPressed;
    engine::Handle<engine::Object> _okBtn;
    engine::Handle<engine::Object> _cancelBtn;
    engine::Handle<engine::Object> _closeBtn;
    engine::Handle<engine::Object> _parent;
    engine::Handle<engine::Object> _transparentBG;

    template <class D>
    void SetPopupView(D& popupDelg, std::string_view title, std::string_view message,
                      std::string_view btnTitle, bool isOptional, bool leftAlignment) {
        SetDelegate(engine::Handle<engine::Component>(&popupDelg), &popupDelg);
        FillOneButton(title, message, btnTitle, isOptional, leftAlignment);
    }
    template <class D>
    void SetPopupViewWithTwoButtons(D& popupDelg, std::string_view title, std::string_view message,
                                    std::string_view btn1Title, std::string_view btn2Title) {
        SetDelegate(engine::Handle<engine::Component>(&popupDelg), &popupDelg);
        FillTwoButtons(title, message, btn1Title, btn2Title);
    }

    // The buttons' handlers.
    void OKButtonTap();
    void CancelButtonTap();
    void CloseButtonTap();
    // At the end of the slide-out.
    void OnOkButtonClick();
    void OnCancelButtonClick();
    void OnCloseButtonClick();

    bool HasCancelButton() const;
    bool HasCloseButton() const;
    bool Answered() const { return answered_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    enum class Answer { None, Ok, Cancel, Close };

    void SetDelegate(engine::Handle<engine::Component> owner,
                     KTNetworkPlugin::IKTPopupViewDelegate* delegate);
    void FillOneButton(std::string_view title, std::string_view message, std::string_view btnTitle,
                       bool isOptional, bool leftAlignment);
    void FillTwoButtons(std::string_view title, std::string_view message, std::string_view btn1Title,
                        std::string_view btn2Title);
    void SlideIn();
    void Leave(Answer answer);
    KTNetworkPlugin::IKTPopupViewDelegate* Delegate() const;

    engine::Handle<engine::Component> delegateOwner_;
    KTNetworkPlugin::IKTPopupViewDelegate* _errorPopupDelegate = nullptr;
    bool prepared_ = false;
    bool answered_ = false;
};
