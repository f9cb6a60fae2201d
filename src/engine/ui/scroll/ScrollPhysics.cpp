#include "engine/ui/scroll/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace engine::scroll {
namespace {

// The shortest smoothing time the spring accepts: below it the step would divide by nearly zero.
constexpr float kMinSmoothTime = 0.0001f;
// How stiff the rubber band is: a pull of a whole view length shows about a third of one.
constexpr float kRubberStiffness = 0.55f;

}  // namespace

float springToward(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    // The exact solution of the critically damped spring, with e^-x replaced by a polynomial that
    // matches it closely for the steps a frame makes and never turns negative.
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (velocity + omega * change) * dt;
    velocity = (velocity - omega * pull) * decay;
    float next = target + (change + pull) * decay;
    // Arriving past the target would be an overshoot: stop on it instead.
    if ((target - current > 0) == (next > target)) {
        next = target;
        velocity = (next - target) / dt;
    }
    return next;
}

float rubberBand(float overstretch, float viewSize) {
    if (viewSize <= 0) return 0;
    float shown = (1 - 1 / (std::abs(overstretch) * kRubberStiffness / viewSize + 1)) * viewSize;
    return std::copysign(shown, overstretch);
}

float coast(float velocity, float rate, float dt) {
    return velocity * std::pow(rate, dt);
}

}  // namespace engine::scroll
