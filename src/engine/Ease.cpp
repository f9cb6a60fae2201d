/*
 * Turns linear progress into eased progress. Evaluate clamps its input and picks a formula by enum
 * value; several families define just the accelerating "in" form as a lambda and derive the out
 * and in-out forms from it by mirroring. Bounce goes the other way: its out form is written out
 * and its in form is the mirror. No state is kept between calls, and the back, elastic and spring
 * curves leave the range 0 to 1 on their way.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // overshoot of the back curves, about 10%
// An in-out curve halves the height of each half and so its overshoot; the larger factor brings
// that back to about 10%.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that join at 1. As n equals d * d, the first reaches 1 at t = 1 / d; the second
// dips to 0.75 at t = 1.5 / d and is back at 1 at t = 2 / d.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// The in-out form of a curve: the in curve on the first half, mirrored on the second.
template <class F>
float InOut(F in, float t) {
    // With a quadratic, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; the
    // halves meet at 0.5.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Power(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Must precede the lambdas: out captures t by value, and circ would take the root of a
    // negative number beyond 1.
    t = std::clamp(t, 0.0f, 1.0f);
    auto power = [](int n) { return [n](float x) { return Power(x, n); }; };
    // The power alone would give 2^-10 at 0, so the start is pinned to 0.
    auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
    auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
    auto back = [](float x) { return (kBack + 1) * x * x * x - kBack * x * x; };
    auto elastic = [](float x) {
        if (x <= 0 || x >= 1) return x;
        return -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3));
    };
    auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
    auto out = [t](auto in) { return 1 - in(1 - t); };

    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return power(2)(t);
        case Ease::OutQuad:
            return out(power(2));
        case Ease::InOutQuad:
            return InOut(power(2), t);
        case Ease::InCubic:
            return power(3)(t);
        case Ease::OutCubic:
            return out(power(3));
        case Ease::InOutCubic:
            return InOut(power(3), t);
        case Ease::InQuart:
            return power(4)(t);
        case Ease::OutQuart:
            return out(power(4));
        case Ease::InOutQuart:
            return InOut(power(4), t);
        case Ease::InQuint:
            return power(5)(t);
        case Ease::OutQuint:
            return out(power(5));
        case Ease::InOutQuint:
            return InOut(power(5), t);
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo:
            return expo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1.0f : out(expo);
        case Ease::InOutExpo:
            return InOut(expo, t);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return out(circ);
        case Ease::InOutCirc:
            return InOut(circ, t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return out(back);
        case Ease::InOutBack: {
            constexpr float c = kBackInOut;
            // Written out because its factor differs from the one in back; both branches give 0.5
            // at the middle.
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return out(elastic);
        case Ease::InOutElastic:
            return InOut(elastic, t);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
        case Ease::Spring: {
            // A soft overshoot that settles, for pop-in effects.
            float s = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
                      (1 + 1.2f * (1 - t));
            return t >= 1 ? 1.0f : s;
        }
    }
    return t;
}

}  // namespace engine
