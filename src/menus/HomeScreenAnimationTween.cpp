/*
 * Runs the home slideshow as an endless chain of five steps, each zooming or panning one picture.
 * A StartAnim method starts the Step routine and hands it the next StartAnim method, which the end
 * of the move's tween calls. The routine handle and currentImage record what is running, so that
 * StopAnimation can end it from outside. HomeAnimationImage supplies the position from which a pan
 * starts.
 */
#include "menus/HomeScreenAnimationTween.h"

#include "core/GameDirector.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/RawImage.h"
#include "menus/HomeAnimationImage.h"
#include "menus/HomeSlideshowRules.h"
#include "menus/PictureFill.h"

// The position is read before any pan has moved the picture. Step puts the picture back there, or
// the second round would begin where the first pan ended.
void HomeAnimationImage::start() {
    initialPosition = transform().localPosition();
    object().setActive(false);
}

void HomeScreenAnimationTween::start() {
    engine::Object* canvas = canvasRectTransform.get();
    const glm::vec2 size = canvas ? canvas->transform().size() : glm::vec2(1, 1);
    // A canvas of 1920 by 1080 gives about 1.78. A missing canvas or a height of 0 gives 1, which
    // avoids a division by zero.
    ratio = size.y > 0 ? size.x / size.y : 1;
    verticalAnimationDistance = menus::kVerticalPanDistance;
    horizontalAnimationDistance = menus::HorizontalPanDistance(ratio);
    StartAnimation();
}

void HomeScreenAnimationTween::onDisable() {
    // Nothing of the loop may run on while its screen is away: its tweens' ends would start steps
    // on a hidden screen.
    StopAnimation();
}

engine::RawImage* HomeScreenAnimationTween::Picture(int index) const {
    if (index < 0 || index >= kPictureCount) return nullptr;
    return animationImageArray[static_cast<std::size_t>(index)].get();
}

void HomeScreenAnimationTween::StartAnimation() {
    // Asked again while it runs (the screen came back before the loop was stopped): one loop,
    // from the first picture.
    if (routine) StopAnimation();
    StartAnim1();
}

// The new handle replaces that of the step before, so StopAnimation reaches the step now running.
void HomeScreenAnimationTween::StartAnim1() {
    routine =
        startRoutine(&HomeScreenAnimationTween::Step, 0, Move::Zoom, &HomeScreenAnimationTween::StartAnim2);
}
void HomeScreenAnimationTween::StartAnim2() {
    routine =
        startRoutine(&HomeScreenAnimationTween::Step, 1, Move::PanX, &HomeScreenAnimationTween::StartAnim3);
}
void HomeScreenAnimationTween::StartAnim3() {
    routine =
        startRoutine(&HomeScreenAnimationTween::Step, 2, Move::PanY, &HomeScreenAnimationTween::StartAnim4);
}
void HomeScreenAnimationTween::StartAnim4() {
    routine =
        startRoutine(&HomeScreenAnimationTween::Step, 3, Move::Zoom, &HomeScreenAnimationTween::StartAnim5);
}
// Naming StartAnim1 as the next step closes the loop.
void HomeScreenAnimationTween::StartAnim5() {
    routine =
        startRoutine(&HomeScreenAnimationTween::Step, 4, Move::PanX, &HomeScreenAnimationTween::StartAnim1);
}

// Reads currentImage, so that must be set first. The picture before it is cleared even when the
// new one cannot be loaded; before picture 0 comes picture 4.
void HomeScreenAnimationTween::LoadImage() {
    GameDirector* hub = GameDirector::Instance(world());
    engine::RawImage* picture = Picture(currentImage);
    if (picture && hub && hub->Context().dataDir) {
        const std::string& name = resourceSpriteArray[static_cast<std::size_t>(currentImage)];
        menus::ShowPicture(*picture, Utility::RetriveImageTexture(*hub->Context().dataDir, name + ".jpg"),
                           engine::FitMode::Cover);
    }
    const int previous = currentImage == 0 ? kPictureCount - 1 : currentImage - 1;
    if (engine::RawImage* before = Picture(previous); before && previous != currentImage)
        menus::ShowPicture(*before, nullptr);
}

engine::Routine HomeScreenAnimationTween::Step(int picture, Move move,
                                               void (HomeScreenAnimationTween::*next)()) {
    currentImage = picture;
    LoadImage();
    const int previous = picture == 0 ? kPictureCount - 1 : picture - 1;
    if (engine::RawImage* before = Picture(previous)) before->object().setActive(false);
    engine::RawImage* image = Picture(picture);
    // Only the end of a move starts the next step, so a missing picture ends the loop here.
    if (!image) co_return;
    engine::Object& shown = image->object();
    // Each round leaves the picture zoomed or moved, so its start is restored while it is still
    // hidden.
    if (move == Move::Zoom) {
        shown.transform().setLocalScale(glm::vec3(kZoomFrom));
    } else if (auto* start = shown.get<HomeAnimationImage>()) {
        shown.transform().setLocalPosition(start->initialPosition);
    }
    shown.setActive(true);
    if (engine::Image* cover = whiteSlide.get())
        engine::tween(cover->object()).fade(0, kFadeSeconds).ease(engine::Ease::Linear);
    engine::TweenRef step;
    switch (move) {
        case Move::Zoom:
            step = engine::tween(shown).scale(kZoomTo, kStepSeconds);
            break;
        case Move::PanX:
            step = engine::tween(shown).moveLocalX(horizontalAnimationDistance, kStepSeconds);
            break;
        case Move::PanY:
            step = engine::tween(shown).moveLocalY(verticalAnimationDistance, kStepSeconds);
            break;
    }
    step.ease(engine::Ease::Linear).then(this, next);
    // The hold and the move run side by side: the cover returns kHoldSeconds plus its fade after
    // the step began, while the picture changes after kStepSeconds. Changing one of these
    // constants shifts the cover against the change.
    co_await seconds(kHoldSeconds);
    if (engine::Image* cover = whiteSlide.get())
        engine::tween(cover->object()).fade(1, kFadeSeconds).ease(engine::Ease::Linear);
}

// Stopping the routine alone is not enough: it ends after the hold, while the tween that calls the
// next step may still run. currentImage is reset last because it tells which picture's tweens to
// stop.
void HomeScreenAnimationTween::StopAnimation() {
    if (routine) stopRoutine(routine);
    routine = {};
    if (engine::RawImage* image = Picture(currentImage)) {
        engine::stopTweens(image->object());
        image->object().setActive(false);
    }
    if (engine::Image* cover = whiteSlide.get()) engine::stopTweens(cover->object());
    RemoveImages();
    currentImage = 0;
}

void HomeScreenAnimationTween::RemoveImages() {
    for (auto& image : animationImageArray)
        if (engine::RawImage* picture = image.get()) menus::ShowPicture(*picture, nullptr);
}
