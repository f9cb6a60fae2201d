/*
 * Runs the screen shown after a win. onEnable stops the clock, fills in the time, picture and
 * recommended packs, then starts the Opening routine, which ends in SetTimer. SetTimer shows the
 * time, makes room for packs if there are some, and schedules the review check. If that check
 * opens the popup, the answer comes back through one of the three button methods.
 * isRecommendedPacksAvailble, set in onEnable, picks the path in SetTimer, and leaving_ keeps a
 * late review check from opening a popup once the player is on the way out.
 */
#include "play/CompletionAnimationController.h"

#include "board/hud/Timer.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTHubServices.h"
#include "core/KTPopupController.h"
#include "core/KTRunContext.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Image.h"
#include "engine/draw/Text.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "play/GamePlayManager.h"
#include "play/ReviewPrompt.h"
#include "services/KTAmplitude.h"
#include "services/SoundFxManager.h"

namespace {

// The opening: the card grows in, the picture tilts in with its sound, then the time shows.
constexpr float kCardFromScale = 0.85f;
constexpr float kCardSeconds = 0.35f;
// Counted from the start of the opening, so the sound begins while the card, which takes 0.35 s,
// is still growing.
constexpr float kTiltDelay = 0.25f;
// Counted from the sound, not from the start: the time shows at 0.25 + 0.35 = 0.60 s.
constexpr float kTimerDelay = 0.35f;

}  // namespace

void CompletionAnimationController::awake() {
    // Lets other objects trigger the close by message name, without knowing this class; the string
    // must match what they send.
    handleMessage("CloseSceneToMenu", &CompletionAnimationController::CloseSceneToMenu);
}

void CompletionAnimationController::Click() {
    if (GameDirector* hub = GameDirector::Instance(world()))
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayGeneralSound();
}

// Runs at each showing, so whatever an earlier showing left behind has to be reset or replaced
// here.
void CompletionAnimationController::onEnable() {
    GameDirector* hub = GameDirector::Instance(world());
    reviewShown_ = false;
    // Hidden until SetTimer decides whether this game was played against the clock.
    if (engine::Object* time = timeContainer.get()) time->setActive(false);
    if (hub)
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayPuzzleCompletion2();
    GamePlayManager* play = gamePlayManager.get();
    if (Timer* clock = play ? play->timer.get() : nullptr) {
        // Stopped before its text is read, so that the time on the screen is the final one.
        clock->StopTimer();
        if (engine::Text* text = timeText.get()) text->setText(clock->GetFormatedTime());
    }
    if (engine::Image* picture = finishedImage.get(); picture && play && play->referenceImage)
        picture->setTexture(play->referenceImage->texture());
    if (engine::Object* front = world().find(kFrontCameraName))
        if (auto* camera = front->get<engine::Camera>()) camera->setDepth(kFrontCameraDepth);

    // Shown again in the same scene (a restart confirmed during the win sequence, the developer
    // panel), the screen fills its packs anew: the tiles of the last showing go first.
    if (engine::Object* grid = recommendedGrid.get())
        for (std::size_t i = 0; i < grid->childCount(); ++i) {
            // Hidden first, so an old tile is out of sight even if its removal takes effect later.
            // The index moves forward through the children, so destroy() must not shorten the list
            // during the loop.
            grid->child(i).setActive(false);
            grid->child(i).destroy();
        }
    // Cleared before the lookup: without a hub, a service or a current subcategory, the list stays
    // empty and the screen shows without packs.
    recommendedPacks.clear();
    if (IKTSimilarPacks* similar = hub ? hub->Service<IKTSimilarPacks>() : nullptr;
        similar && hub->currentSubcategory)
        recommendedPacks = similar->SimilarPacks(*hub->currentSubcategory);
    // Keeps the first three. The size test matters, because resizing a shorter list would fill it
    // up with null packs, which the loop below would dereference.
    if (recommendedPacks.size() > kMaxRecommended) recommendedPacks.resize(kMaxRecommended);
    isRecommendedPacksAvailble = !recommendedPacks.empty();
    if (engine::Object* container = recommendedContainer.get())
        container->setActive(isRecommendedPacksAvailble);
    if (isRecommendedPacksAvailble) {
        // Made invisible before the tiles are created, so they do not flash up ahead of the fade
        // in SetTimer.
        setAlpha(0);
        for (const auto& pack : recommendedPacks) {
            engine::Object* tile =
                recommendedGrid ? world().instantiate(kRecommendedTemplate, recommendedGrid.get()) : nullptr;
            // A missing grid or template would fail the same way for the remaining packs, so the
            // loop stops.
            if (!tile) break;
            tile->transform().setLocalPosition({0, 0, 0});
            tile->transform().setLocalScale({1, 1, 1});
            // The tile gets only the pack's id and fills in its own fields from it.
            tile->sendMessage("UpdateFields", pack->SubCatId());
        }
    }
    // Started last, because the routine relies on the packs flag and the contents set above.
    startRoutine(&CompletionAnimationController::Opening);
}

// Timeline from the start: at 0 s the spiral turns and the card grows from 0.85, at 0.25 s the
// sound plays, at 0.60 s SetTimer takes over. OutBack carries the card slightly past full size
// before it settles at 1.
engine::Routine CompletionAnimationController::Opening() {
    RotationSpiral();
    if (engine::Object* panel = card.get()) {
        panel->transform().setLocalScale(glm::vec3(kCardFromScale));
        engine::tween(*panel).scale(1, kCardSeconds).ease(engine::Ease::OutBack);
    }
    co_await seconds(kTiltDelay);
    AnimationSoundShowFinalImageWithTilt();
    co_await seconds(kTimerDelay);
    SetTimer();
}

void CompletionAnimationController::SetTimer() {
    GameDirector* hub = GameDirector::Instance(world());
    // An untimed game, or a missing hub, leaves the time hidden.
    if (engine::Object* time = timeContainer.get()) time->setActive(hub && hub->timerEnabled);
    if (!isRecommendedPacksAvailble) {
        // With nothing to fade in, the review check comes 0.2 s later, about 0.8 s into the
        // opening.
        invoke(&CompletionAnimationController::CheckReviewPopupAppearence, kReviewDelayAlone);
        return;
    }
    engine::tween(object()).moveLocal({kMakeRoomX, 0, 0}, kMakeRoomSeconds).ease(engine::Ease::InOutSine);
    // Runs alongside the slide and outlasts it, 0.7 s against 0.4 s. setAlpha receives each step,
    // from the 0 that onEnable set up to 1.
    engine::tween(object())
        .value(0, 1, kFadeInSeconds)
        .ease(engine::Ease::InOutQuad)
        .onValue(this, &CompletionAnimationController::setAlpha);
    // The 1.0 s delay leaves 0.3 s between the end of the fade and a possible popup.
    invoke(&CompletionAnimationController::CheckReviewPopupAppearence, kReviewDelayWithPacks);
}

void CompletionAnimationController::RotationSpiral() {
    engine::Object* turning = spiral.get();
    if (!turning) return;
    // The turn loops forever, so one from an earlier showing may still be running; without this
    // the two would turn the spiral together.
    engine::stopTweens(*turning);
    engine::tween(*turning)
        .rotateZBy(kSpiralDegrees, kSpiralSeconds)
        .ease(engine::Ease::Linear)
        .loops(engine::kLoopForever);
}

// Plays the sound that goes with the picture; it moves nothing itself.
void CompletionAnimationController::AnimationSoundShowFinalImageWithTilt() {
    if (GameDirector* hub = GameDirector::Instance(world()))
        if (SoundFxManager* sound = hub->soundManager()) sound->PlayPuzzleCompletion4();
}

void CompletionAnimationController::setAlpha(float alpha) {
    if (engine::CanvasGroup* group = recommendedGroup.get()) group->setAlpha(alpha);
}

void CompletionAnimationController::CheckReviewPopupAppearence() {
    GameDirector* hub = GameDirector::Instance(world());
    // This runs from a delayed call, so the player may have pressed close in the meantime.
    if (!hub || leaving_) return;
    if (play::DecideReviewPrompt(hub->Preferences(), hub->Configuration()._showReviewPopup) !=
        play::ReviewDecision::Ask)
        return;
    KTPopupController* popups = KTPopupController::Instance(world());
    if (!popups) return;
    reviewShown_ = true;
    // Passing *this makes this screen the popup's delegate, which is how the answer reaches the
    // button methods below.
    popups->ShowTwoButtonPopup(*this, KTConstants::REVIEW_POPUP_TEXT, KTConstants::RATE_US_TITLE,
                               KTConstants::YES_TEXT, KTConstants::NO_TEXT, true);
    KTAmplitude::ReviewPopupShown(world());
}

void CompletionAnimationController::OKButtonPressed() {
    Click();
    // The popup is closed before the hub is looked up, so it goes away even when there is no hub
    // to record the answer.
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    // Recorded before the link is tried: a store page that fails to open still counts as a Yes and
    // only logs a warning.
    play::AnswerReviewPrompt(hub->Preferences(), play::ReviewAnswer::Yes);
    KTAmplitude::ReviewPopupOKButtonTap(world());
    const std::string& link = hub->Configuration()._storeLink;
    if (platform::LinkOpener* links = hub->Context().links)
        if (auto opened = links->Open(link); !opened)
            spdlog::warn("review: the store link \"{}\" was not opened: {}", link, opened.message());
}

// Records a No; unlike the other two answers, it sends no analytics event.
void CompletionAnimationController::CancelButtonPressed() {
    Click();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    if (GameDirector* hub = GameDirector::Instance(world()))
        play::AnswerReviewPrompt(hub->Preferences(), play::ReviewAnswer::No);
}

void CompletionAnimationController::CloseButtonPressed() {
    Click();
    if (KTPopupController* popups = KTPopupController::Instance(world())) popups->PopupComplete();
    // Stored as Close rather than No, so the prompt's rules can tell a dismissed popup from a
    // refusal.
    if (GameDirector* hub = GameDirector::Instance(world()))
        play::AnswerReviewPrompt(hub->Preferences(), play::ReviewAnswer::Close);
    KTAmplitude::ReviewPopupLaterButtonTap(world());
}

void CompletionAnimationController::CloseSceneToMenu() {
    if (leaving_) return;
    // Set before anything else, so a second press, or the back key after the button, does not
    // start leaving twice.
    leaving_ = true;
    Click();
    if (GamePlayManager* play = gamePlayManager.get()) play->LeaveToMenu(false);
}
