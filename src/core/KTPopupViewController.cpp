/*
 * Fills a popup, moves its panel between a place below the screen and its shown position, and
 * passes one answer to the delegate. Filling sets prepared_ and slides the panel in if the popup
 * is active. If the queue then hides the popup, onDisable puts the panel back and onEnable slides
 * it in when its turn comes. A tap goes through Leave, which sets answered_, slides the panel out
 * and calls the delegate at the end.
 */
#include "core/KTPopupViewController.h"

#include "core/GameDirector.h"
#include "engine/core/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/draw/Text.h"
#include "platform/Log.h"
#include "services/SoundFxManager.h"

namespace {

void SetText(const engine::Handle<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.get()) t->setText(std::string(value));
}

void Show(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

}  // namespace

void KTPopupViewController::SetDelegate(engine::Handle<engine::Component> owner,
                                        KTNetworkPlugin::IKTPopupViewDelegate* delegate) {
    delegateOwner_ = std::move(owner);
    _errorPopupDelegate = delegate;
}

// The raw pointer cannot tell whether the receiver still exists, but the handle to the same object
// can, so calls to the delegate go through this check.
KTNetworkPlugin::IKTPopupViewDelegate* KTPopupViewController::Delegate() const {
    return delegateOwner_ ? _errorPopupDelegate : nullptr;
}

void KTPopupViewController::FillOneButton(std::string_view title, std::string_view message,
                                          std::string_view btnTitle, bool isOptional, bool leftAlignment) {
    SetText(_popupTitle, title);
    SetText(_popupMessage, message);
    if (engine::Text* text = _popupMessage.get()) {
        text->setAlignment(leftAlignment ? engine::HAlign::Left : engine::HAlign::Center,
                           engine::VAlign::Middle);
    }
    SetText(_okBtnText, btnTitle);
    SetText(_okBtnTextPressed, btnTitle);
    Show(_closeBtn, isOptional);
    prepared_ = true;
    // A popup that was already active had its onEnable before prepared_ was set, so the slide has
    // to start here; a hidden one starts it in onEnable.
    if (object().activeInHierarchy()) SlideIn();
}

void KTPopupViewController::FillTwoButtons(std::string_view title, std::string_view message,
                                           std::string_view btn1Title, std::string_view btn2Title) {
    SetText(_popupTitle, title);
    SetText(_popupMessage, message);
    Show(_cancelBtn, true);
    SetText(_okBtnText, btn1Title);
    SetText(_okBtnTextPressed, btn1Title);
    SetText(_cancelBtnText, btn2Title);
    SetText(_cancelBtnTextPressed, btn2Title);
    if (engine::Object* ok = _okBtn.get()) {
        engine::Transform& t = ok->transform();
        // A rect is moved by its anchored position, another transform by its local one. Just x
        // changes, to -200, so the button keeps its height.
        if (t.isRect()) {
            t.setAnchoredPosition({kTwoButtonOkX, t.anchoredPosition().y});
        } else {
            glm::vec3 p = t.localPosition();
            t.setLocalPosition({kTwoButtonOkX, p.y, p.z});
        }
    }
    Show(_closeBtn, false);
    prepared_ = true;
    if (object().activeInHierarchy()) SlideIn();
}

void KTPopupViewController::SlideIn() {
    // Which question is up is the first thing to know when taps seem to go nowhere.
    spdlog::debug("popup: {}", _popupMessage ? _popupMessage->text() : std::string());
    Show(_transparentBG, true);
    engine::Object* panel = _parent.get();
    if (!panel) return;
    // Ends a slide still running, so that two tweens do not pull the panel to different places.
    engine::stopTweens(*panel);
    // Ignoring the time scale lets the popup move even while game time is stopped.
    engine::tween(*panel)
        .moveLocalY(kOnScreenY, kSlideInSeconds)
        .ease(engine::Ease::OutExpo)
        .ignoreTimeScale();
}

void KTPopupViewController::onEnable() {
    // A popup queued hidden slides in when the queue shows it.
    if (prepared_ && !answered_) SlideIn();
}

void KTPopupViewController::onDisable() {
    // After an answer the slide-out must be left to run, since its callback is what delivers the
    // answer.
    if (answered_) return;
    if (engine::Object* panel = _parent.get()) {
        engine::stopTweens(*panel);
        glm::vec3 p = panel->transform().localPosition();
        panel->transform().setLocalPosition({p.x, kOffScreenY, p.z});
    }
}

bool KTPopupViewController::HasCancelButton() const {
    return _cancelBtn && _cancelBtn->activeSelf();
}

bool KTPopupViewController::HasCloseButton() const {
    return _closeBtn && _closeBtn->activeSelf();
}

void KTPopupViewController::OKButtonTap() {
    Leave(Answer::Ok);
}

void KTPopupViewController::CancelButtonTap() {
    Leave(Answer::Cancel);
}

void KTPopupViewController::CloseButtonTap() {
    Leave(Answer::Close);
}

void KTPopupViewController::Leave(Answer answer) {
    if (answered_) return;
    // Set before the slide, so a second tap or back key during its 0.5 seconds returns at the
    // check above, and onEnable does not slide the panel in again.
    answered_ = true;
    if (GameDirector* hub = GameDirector::Instance(world())) {
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayGeneralSound();
    }
    if (engine::Object* background = _transparentBG.get()) {
        if (auto* animation = background->get<engine::Animation>()) animation->playQueued(kFadeOutClip);
    }
    void (KTPopupViewController::*then)() = answer == Answer::Ok ? &KTPopupViewController::OnOkButtonClick
                                            : answer == Answer::Cancel
                                                ? &KTPopupViewController::OnCancelButtonClick
                                                : &KTPopupViewController::OnCloseButtonClick;
    engine::Object* panel = _parent.get();
    // With no panel there is no tween whose end could deliver the answer, so it is given at once.
    if (!panel) {
        (this->*then)();
        return;
    }
    engine::stopTweens(*panel);
    engine::tween(*panel)
        .moveLocalY(kOffScreenY, kSlideOutSeconds)
        .ease(engine::Ease::OutExpo)
        .ignoreTimeScale()
        .then(this, then);
}

void KTPopupViewController::OnOkButtonClick() {
    // If the receiver was destroyed during the slide-out, Delegate() gives null and the answer is
    // dropped.
    if (auto* delegate = Delegate()) delegate->OKButtonPressed();
}

void KTPopupViewController::OnCancelButtonClick() {
    if (auto* delegate = Delegate()) delegate->CancelButtonPressed();
}

void KTPopupViewController::OnCloseButtonClick() {
    if (auto* delegate = Delegate()) delegate->CloseButtonPressed();
}
