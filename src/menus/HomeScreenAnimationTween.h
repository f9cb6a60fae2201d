#pragma once
// HomeScreenAnimationTween: the home screen's slideshow. Five pictures follow one another in an
// endless loop, 7 s each, alternating a slow zoom and a slow pan, crossing through a white cover
// between pictures. Only the picture on screen holds a texture: each step loads its own picture
// and drops the one before, so the loop costs about one picture of memory.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Object;
class RawImage;
}  // namespace engine

class HomeScreenAnimationTween : public engine::Component {
  public:
    static constexpr int kPictureCount = 5;
    static constexpr float kStepSeconds = 7;
    static constexpr float kFadeSeconds = 2;
    // The cover starts to come back this long into a step, so it is full as the step ends.
    static constexpr float kHoldSeconds = 5;
    static constexpr float kZoomFrom = 1.2f;
    static constexpr float kZoomTo = 1.1f;

    std::array<engine::Handle<engine::RawImage>, kPictureCount> animationImageArray;
    // Pictures of the app data folder, without ".jpg".
    std::array<std::string, kPictureCount> resourceSpriteArray;
    engine::Handle<engine::Image> whiteSlide;
    engine::Handle<engine::Object> canvasRectTransform;

    int currentImage = 0;
    float ratio = 0;
    float verticalAnimationDistance = 0;
    float horizontalAnimationDistance = 0;
    engine::RoutineId routine;

    void StartAnimation();
    void StopAnimation();
    void StartAnim1();
    void StartAnim2();
    void StartAnim3();
    void StartAnim4();
    void StartAnim5();
    void LoadImage();
    void RemoveImages();

  protected:
    void start() override;
    void onDisable() override;

  private:
    enum class Move { Zoom, PanX, PanY };
    engine::Routine Step(int picture, Move move, void (HomeScreenAnimationTween::*next)());
    engine::RawImage* Picture(int index) const;
};
