#pragma once
// CompletionAnimationController: the completion screen of a won puzzle. It is responsible for
// filling the screen when it shows (the time taken, the finished picture, up to three recommended
// packs), its opening (the card comes in, the spiral behind the picture turns, the sounds the
// opening asks for), the review prompt a moment after the screen has settled, and the way back to
// the menu, which saves first.
#include <memory>
#include <vector>

#include "core/IKTPopupViewDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine
namespace KTDataModel {
class KTSubCategoryModel;
}

class GamePlayManager;

class CompletionAnimationController : public engine::Component, public KTNetworkPlugin::IKTPopupViewDelegate {
  public:
    using Packs = std::vector<std::shared_ptr<KTDataModel::KTSubCategoryModel>>;
    static constexpr const char* kRecommendedTemplate = "Pack - Recomended Completion";
    static constexpr const char* kFrontCameraName = "Main Camera - Front";
    static constexpr float kFrontCameraDepth = 2;
    static constexpr std::size_t kMaxRecommended = 3;
    // With recommendations the screen makes room for them: it moves left as they fade in.
    static constexpr float kMakeRoomX = -222;
    static constexpr float kMakeRoomSeconds = 0.4f;
    static constexpr float kFadeInSeconds = 0.7f;
    static constexpr float kReviewDelayAlone = 0.2f;
    static constexpr float kReviewDelayWithPacks = 1.0f;
    static constexpr float kSpiralSeconds = 18;
    static constexpr float kSpiralDegrees = 720;

    // --- Scene data. ---
    engine::Handle<engine::Object> timeContainer;
    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::Image> finishedImage;
    engine::Handle<GamePlayManager> gamePlayManager;
    engine::Handle<engine::Object> recommendedContainer;
    engine::Handle<engine::Object> recommendedGrid;
    engine::Handle<engine::CanvasGroup> recommendedGroup;
    engine::Handle<engine::Object> spiral;
    // The card that comes in when the screen shows.
    engine::Handle<engine::Object> card;
    bool isRecommendedPacksAvailble = true;
    Packs recommendedPacks;

    // The steps the opening calls.
    void SetTimer();
    void RotationSpiral();
    void AnimationSoundShowFinalImageWithTilt();
    void AnimationSoundBoardFanOut() {}
    void setAlpha(float alpha);
    void CheckReviewPopupAppearence();
    // The close button, and the back key while the screen shows.
    void CloseSceneToMenu();

    // The review prompt's answers.
    void OKButtonPressed() override;
    void CancelButtonPressed() override;
    void CloseButtonPressed() override;

  protected:
    void awake() override;
    void onEnable() override;

  private:
    engine::Routine Opening();
    void Click();

    bool reviewShown_ = false;
    bool leaving_ = false;
};
