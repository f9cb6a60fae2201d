/*
 * Plays a looping hand animation that shows how to pinch, and remembers in the preferences that it
 * has been shown. StartTutorial sets running_, arms the time limit and begins RotateHands; from
 * there each step is started by the completion callback of one tween in the step before, and
 * RollBack leads back to ShowCircles. Hand1 and ZoomCircle carry those callbacks in turn, so the
 * chain goes on only while both objects exist. Every step returns at once when running_ is false,
 * which is how DeactiveTutorial breaks the loop.
 */
#include "play/PinchZoomTutorial.h"

#include "core/GameDirector.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "platform/PrefStore.h"

namespace {

using engine::Ease;
using engine::tween;

constexpr float kTurnSeconds = 0.34f;
// One round takes 0.16 + 0.16 s in ShowCircles, 1 s in ZoomIn and 1/6 + 0.5 s in RollBack, about
// 1.99 s, plus two frames of margin for each step.
constexpr float kCircleDelay = 0.16f;
constexpr float kCircleSeconds = 0.16f;
constexpr float kTouchMarkSeconds = 0.08f;
constexpr float kZoomSeconds = 1;
constexpr float kRollBackDelay = 1.0f / 6;
constexpr float kRollBackSeconds = 0.5f;
constexpr float kShrinkSeconds = 1.0f / 6;

// Hand angles about z: spread (the end of a turn) and closed (the start of a pinch).
constexpr float kHand1Spread = -8;
// Hands and shadows turn by 8 degrees in opposite directions: from closed to spread the hands go 0
// to -8 and 28.1 to 20.1, their shadows 0 to 8 and 28.1 to 36.1.
constexpr float kHand2Spread = 20.1f;
constexpr float kHand1ShadowSpread = 8;
constexpr float kHand2ShadowSpread = 36.1f;
constexpr float kHand1Closed = 0;
constexpr float kHand2Closed = 28.1f;

// Scales are flat: z stays 1 even in kNone, which shrinks an object to nothing in x and y only.
constexpr glm::vec3 kSmall{0.6f, 0.6f, 1};
constexpr glm::vec3 kFull{1, 1, 1};
constexpr glm::vec3 kNone{0, 0, 1};

engine::Object* Get(const engine::Handle<engine::Object>& handle) {
    return handle.get();
}

void Show(const engine::Handle<engine::Object>& handle, bool shown) {
    if (engine::Object* o = Get(handle)) o->setActive(shown);
}

void Stop(const engine::Handle<engine::Object>& handle) {
    if (engine::Object* o = Get(handle)) engine::stopTweens(*o);
}

void Place(const engine::Handle<engine::Object>& handle, glm::vec3 position) {
    if (engine::Object* o = Get(handle)) o->transform().setLocalPosition(position);
}

void TurnTo(const engine::Handle<engine::Object>& handle, float degrees) {
    engine::Object* o = Get(handle);
    if (!o) return;
    // Only z is replaced, so a tilt about x or y set in the scene survives.
    glm::vec3 angles = o->transform().localEulerAngles();
    angles.z = degrees;
    o->transform().setLocalEulerAngles(angles);
}

void ScaleTo(const engine::Handle<engine::Object>& handle, glm::vec3 scale) {
    if (engine::Object* o = Get(handle)) o->transform().setLocalScale(scale);
}

}  // namespace

bool PinchZoomTutorial::WasShown() const {
    GameDirector* hub = GameDirector::Instance(world());
    // A missing director or an unset preference both count as not shown yet.
    return hub && hub->Preferences().GetInt(kShownPreference, 0) == 1;
}

void PinchZoomTutorial::StartTutorial() {
    if (WasShown()) return;
    // Must be set before RotateHands, which does nothing while this is false.
    running_ = true;
    object().setActive(true);
    invoke(&PinchZoomTutorial::DeactiveTutorial, kShowSeconds);
    RotateHands();
}

void PinchZoomTutorial::DeactiveTutorial() {
    // A pinch can end the hint before the 15 s are over; the pending call would otherwise run this
    // a second time. The preference below is written even if the hint is not running, so a call
    // made before StartTutorial also keeps it from starting.
    cancelInvoke(&PinchZoomTutorial::DeactiveTutorial);
    if (GameDirector* hub = GameDirector::Instance(world())) hub->Preferences().SetInt(kShownPreference, 1);
    running_ = false;
    StopAll();
    object().setActive(false);
}

void PinchZoomTutorial::StopAll() {
    for (const auto* h : {&Hand1, &Hand1Shadow, &Hand2, &Hand2Shadow, &ZoomCircle, &OuterCircle, &Text,
                          &TouchInput1, &TouchInput2})
        Stop(*h);
}

void PinchZoomTutorial::RotateHands() {
    if (!running_) return;
    const float dt = world().time().deltaTime;
    for (const auto* h : {&Hand1, &Hand1Shadow, &Hand2, &Hand2Shadow, &ZoomCircle, &Text}) Show(*h, true);
    // The tween that carries the callback lasts two frames longer than its siblings, so they have
    // reached their ends when the next step stops them. At 60 frames a second that is about 0.34 +
    // 0.033 s. The other steps use the same margin.
    if (engine::Object* hand = Get(Hand1))
        tween(*hand)
            .rotateZ(kHand1Spread, kTurnSeconds + 2 * dt)
            .ease(Ease::InCirc)
            .then(this, &PinchZoomTutorial::ShowCircles);
    if (engine::Object* o = Get(Hand2)) tween(*o).rotateZ(kHand2Spread, kTurnSeconds).ease(Ease::InCirc);
    if (engine::Object* o = Get(Hand1Shadow))
        tween(*o).rotateZ(kHand1ShadowSpread, kTurnSeconds).ease(Ease::InCirc);
    if (engine::Object* o = Get(Hand2Shadow))
        tween(*o).rotateZ(kHand2ShadowSpread, kTurnSeconds).ease(Ease::InCirc);
}

void PinchZoomTutorial::ShowCircles() {
    if (!running_) return;
    const float dt = world().time().deltaTime;
    for (const auto* h : {&ZoomCircle, &OuterCircle, &TouchInput1, &TouchInput2, &Text}) Show(*h, true);
    for (const auto* h : {&Hand1, &Hand2, &Hand1Shadow, &Hand2Shadow}) Stop(*h);
    // The ring and the touch marks grow from nothing in each round, so the size left by the round
    // before is cleared here.
    for (const auto* h : {&OuterCircle, &TouchInput1, &TouchInput2}) ScaleTo(*h, kNone);
    // From the second round on, RollBack has already shrunk the circle to 0.6. This tween then
    // changes nothing visible, but its delay and length still time the start of ZoomIn.
    if (engine::Object* circle = Get(ZoomCircle))
        tween(*circle)
            .scale(kSmall, kCircleSeconds + 2 * dt)
            .delay(kCircleDelay)
            .ease(Ease::Linear)
            .then(this, &PinchZoomTutorial::ZoomIn);
    if (engine::Object* o = Get(Text))
        tween(*o).scale(kSmall, kCircleSeconds).delay(kCircleDelay).ease(Ease::Linear);
    if (engine::Object* o = Get(OuterCircle))
        tween(*o).scale(glm::vec3{1.2f, 1.2f, 1}, kCircleSeconds).delay(kCircleDelay).ease(Ease::Linear);
    // With no delay and 0.08 s to run, the marks are at full size before the ring starts to grow
    // at 0.16 s.
    for (const auto* h : {&TouchInput1, &TouchInput2})
        if (engine::Object* o = Get(*h)) tween(*o).scale(kFull, kTouchMarkSeconds).ease(Ease::Linear);
}

void PinchZoomTutorial::ZoomIn() {
    if (!running_) return;
    const float dt = world().time().deltaTime;
    // ZoomCircle is not in this list because its own tween has just completed and led here.
    for (const auto* h : {&Text, &OuterCircle, &TouchInput1, &TouchInput2}) Stop(*h);
    if (engine::Object* circle = Get(ZoomCircle))
        tween(*circle)
            .scale(kFull, kZoomSeconds + 2 * dt)
            .ease(Ease::Linear)
            .then(this, &PinchZoomTutorial::RollBack);
    if (engine::Object* o = Get(Text)) tween(*o).scale(kFull, kZoomSeconds).ease(Ease::Linear);
    if (engine::Object* o = Get(OuterCircle))
        tween(*o).scale(glm::vec3{2, 2, 1}, kZoomSeconds).ease(Ease::Linear);
    struct Move {
        const engine::Handle<engine::Object>* object;
        glm::vec3 to;
    };
    // A hand and its shadow share one target and so move as a pair. The targets are absolute, so
    // each round ends in the same place wherever it began.
    for (const Move& m : {Move{&TouchInput1, {-301.5f, 99.5f, 0}}, Move{&TouchInput2, {30, -62, 0}},
                          Move{&Hand1, {-407, 84.8f, 0}}, Move{&Hand1Shadow, {-407, 84.8f, 0}},
                          Move{&Hand2, {112, -124, 0}}, Move{&Hand2Shadow, {112, -124, 0}}})
        if (engine::Object* o = Get(*m.object)) tween(*o).moveLocal(m.to, kZoomSeconds).ease(Ease::Linear);
}

void PinchZoomTutorial::RollBack() {
    if (!running_) return;
    const float dt = world().time().deltaTime;
    for (const auto* h :
         {&Text, &OuterCircle, &TouchInput1, &TouchInput2, &Hand1, &Hand2, &Hand1Shadow, &Hand2Shadow})
        Stop(*h);
    // The marks jump to their starting places and are hidden below until ShowCircles shows them
    // again, while the hands slide back in view.
    Place(TouchInput1, {-224.1f, 99.5f, 0});
    Place(TouchInput2, {-32.3f, -28.6f, 0});
    // The hands snap to the closed angles and turn to the spread ones on the way back, so
    // ShowCircles finds them spread just as it does after RotateHands.
    TurnTo(Hand1, kHand1Closed);
    TurnTo(Hand2, kHand2Closed);
    TurnTo(Hand1Shadow, kHand1Closed);
    TurnTo(Hand2Shadow, kHand2Closed);
    for (const auto* h : {&OuterCircle, &TouchInput1, &TouchInput2}) Show(*h, false);

    const glm::vec3 hand1At{-330.4f, 84.8f, 0};
    const glm::vec3 hand2At{50.1f, -90.8f, 0};
    if (engine::Object* hand = Get(Hand1)) {
        tween(*hand)
            .moveLocal(hand1At, kRollBackSeconds + 2 * dt)
            .delay(kRollBackDelay)
            .ease(Ease::Linear)
            .then(this, &PinchZoomTutorial::ShowCircles);
        // Only the move above carries the callback. A second one here would start ShowCircles
        // twice in a round.
        tween(*hand)
            .rotateZ(kHand1Spread, kRollBackSeconds + 2 * dt)
            .delay(kRollBackDelay)
            .ease(Ease::InCirc);
    }
    if (engine::Object* o = Get(Hand1Shadow)) {
        tween(*o).moveLocal(hand1At, kRollBackSeconds).delay(kRollBackDelay).ease(Ease::Linear);
        tween(*o).rotateZ(kHand1ShadowSpread, kRollBackSeconds).delay(kRollBackDelay).ease(Ease::InCirc);
    }
    for (const auto* h : {&Hand2, &Hand2Shadow})
        if (engine::Object* o = Get(*h)) {
            tween(*o).moveLocal(hand2At, kRollBackSeconds).delay(kRollBackDelay).ease(Ease::Linear);
            // The loop treats hand and shadow alike except for this angle, chosen by comparing the
            // handle's address.
            const float angle = h == &Hand2 ? kHand2Spread : kHand2ShadowSpread;
            tween(*o).rotateZ(angle, kRollBackSeconds).delay(kRollBackDelay).ease(Ease::InCirc);
        }
    for (const auto* h : {&ZoomCircle, &Text})
        if (engine::Object* o = Get(*h)) tween(*o).scale(kSmall, kShrinkSeconds).ease(Ease::Linear);
}
