/*
 * Folds and unfolds a two-icon share menu, starts the mail or gallery action behind each icon and
 * reports gallery results in a popup. One flag, backAnim, decides which way the next fold goes. A
 * gallery save is answered later: downClick only sends the request, and HandleOnImageSave receives
 * the result as text, remembers a success and opens the popup. ShowPopup turns the screen's
 * buttons off, and the popup's button handlers turn them on again.
 */
#include "play/MenuButtonsCompletionScreen.h"

#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/Unicode.h"
#include "services/SoundFxManager.h"
#include "services/device/ShareUtility.h"

void MenuButtonsCompletionScreen::awake() {
    // Registered in awake so that the reply, which is sent by name, finds its handler before a
    // save can be requested.
    handleMessage(kImageSaveReply, &MenuButtonsCompletionScreen::HandleOnImageSave);
}

void MenuButtonsCompletionScreen::start() {
    // The icons start inactive to match backAnim, which starts false, so the first tap unfolds
    // them.
    if (engine::Object* mail = icon1.get()) mail->setActive(false);
    if (engine::Object* save = icon2.get()) save->setActive(false);
}

void MenuButtonsCompletionScreen::Click() {
    if (GameDirector* hub = GameDirector::Instance(world()))
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayGeneralSound();
}

void MenuButtonsCompletionScreen::OnClick() {
    FoldOrUnfold();
}

void MenuButtonsCompletionScreen::FoldOrUnfold() {
    Click();
    const engine::Object* button = icon4.get();
    // Folding brings both icons to the menu button's own local height, or to 0 when there is no
    // button.
    const float home = button ? button->transform().localPosition().y : 0;
    if (engine::Object* mail = icon1.get()) {
        // A tap can come while the last move is still running. Without this stop, the old and the
        // new tween would both drive the icon's height.
        engine::stopTweens(*mail);
        if (backAnim) {
            tween(*mail).moveLocalY(home, time1).ease(easeTypeClose).ignoreTimeScale();
        } else {
            mail->setActive(true);
            tween(*mail).moveLocalY(icon1position, time1).ease(easeTypeOpen).ignoreTimeScale();
        }
    }
    // Folded icons stay where they are, behind the menu button.
    engine::Object* save = icon2.get();
    if (save) engine::stopTweens(*save);
    if (backAnim) {
        // The flag flips at the tap, not when the tween ends, so a second tap in mid-move turns
        // the icons back. It must change after the mail icon's branch above, which still reads the
        // old value.
        backAnim = false;
        if (save) tween(*save).moveLocalY(home, time2).ease(easeTypeClose).ignoreTimeScale();
    } else {
        if (save) {
            save->setActive(true);
            tween(*save).moveLocalY(icon2position, time2).ease(easeTypeOpen).ignoreTimeScale();
        }
        backAnim = true;
    }
}

void MenuButtonsCompletionScreen::emailClick() {
    if (GameDirector* hub = GameDirector::Instance(world()))
        ShareUtility::SendEmailWithAttachmentAnroid(world(), KTConstants::GAME_TITLE, hub->puzzleImagePath);
    FoldOrUnfold();
}

void MenuButtonsCompletionScreen::downClick() {
    if (alreadyImageSaved) {
        ShowPopup(KTConstants::PHOTO_LIBRARY_ALREADY_EXIST, KTConstants::ALERT_TITLE);
        return;
    }
    if (!ShareUtility::HasWriteExternalStoragePermission(world())) {
        // The player is not asked again here: the desktop's answer is the gallery folder itself.
        ShowPopup(KTConstants::PHOTO_LIBRARY_FAILED, KTConstants::ALERT_TITLE);
    } else if (GameDirector* hub = GameDirector::Instance(world())) {
        // The name is joined without a separator: subcategory "Cats" and puzzle "12" give
        // "Cats12.jpg". With no current subcategory it is just "12.jpg".
        const std::string folder = hub->currentSubcategory ? hub->currentSubcategory->SubCatName() : "";
        ShareUtility::SaveImageToPhotoLibraryAndroid(world(), hub->puzzleImagePath,
                                                     folder + hub->currentPuzzleID + ".jpg");
    }
    FoldOrUnfold();
}

void MenuButtonsCompletionScreen::HandleOnImageSave(std::string status) {
    const std::string word = platform::text::ToLower(status);
    if (word == "true") {
        // Set only on a confirmed success, so after a failed save the next tap tries again.
        alreadyImageSaved = true;
        ShowPopup(KTConstants::PHOTO_LIBRARY_SUCCESS, KTConstants::HURRAY_TITLE);
        return;
    }
    // An unexpected word is logged in its original spelling and then handled like "false".
    if (word != "false") spdlog::warn("gallery save answered '{}', taken as a failure", status);
    ShowPopup(KTConstants::PHOTO_LIBRARY_FAILED, KTConstants::ALERT_TITLE);
}

void MenuButtonsCompletionScreen::ShowPopup(std::string_view message, std::string_view title) {
    if (KTPopupController* popups = KTPopupController::Instance(world()))
        popups->ShowSingleButtonPopup(*this, message, title, KTConstants::OK_TEXT, /*isOptional=*/true,
                                      /*isHighPriority=*/true, /*leftAlignment=*/false);
    _photoLibPopup = true;
    SetButtonsInteractive(false);
}

void MenuButtonsCompletionScreen::SetButtonsInteractive(bool on) {
    if (engine::CanvasGroup* group = screenButtons.get()) group->setInteractable(on);
}

void MenuButtonsCompletionScreen::OKButtonPressed() {
    Click();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    SetButtonsInteractive(true);
}

void MenuButtonsCompletionScreen::CloseButtonPressed() {
    Click();
    _photoLibPopup = false;
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    SetButtonsInteractive(true);
}

void MenuButtonsCompletionScreen::CancelButtonPressed() {
    CloseButtonPressed();
}
