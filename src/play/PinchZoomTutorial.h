#pragma once
// PinchZoomTutorial: the hint of the first puzzle, two hands pinching outward over the board with a
// circle growing between them, shown from a second after the opening zoom begins until the player
// pinches the board or 15 s pass. Once it has ended the preference "IsPinchZoomTutorialShown" is 1
// and it never starts again; a puzzle left before that shows it again next time.
//
// The choreography is four steps, each started when one tween of the step before completes:
// RotateHands once, then ShowCircles, ZoomIn and RollBack over and over (about 2 s a round).
// Positions are local to the tutorial's own canvas and assume its layout.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class PinchZoomTutorial : public engine::Component {
  public:
    static constexpr const char* kShownPreference = "IsPinchZoomTutorialShown";
    static constexpr float kShowSeconds = 15;

    engine::Handle<engine::Object> Hand1, Hand1Shadow, Hand2, Hand2Shadow;
    engine::Handle<engine::Object> ZoomCircle, OuterCircle, Text;
    engine::Handle<engine::Object> TouchInput1, TouchInput2;

    // A second after the opening zoom begins: starts the hint unless it was shown before.
    void StartTutorial();
    // The first pinch of the board, or 15 s: hides the hint for good.
    void DeactiveTutorial();

    // The steps.
    void RotateHands();
    void ShowCircles();
    void ZoomIn();
    void RollBack();

    bool Running() const { return running_; }

  private:
    bool WasShown() const;
    void StopAll();

    bool running_ = false;
};
