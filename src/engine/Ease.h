#pragma once
// Easing curves for tweens: each maps progress t in [0, 1] to eased progress (0 -> 0, 1 -> 1).

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Spring,
};

// A tween given no curve uses this one.
inline constexpr Ease kDefaultEase = Ease::OutExpo;

float Evaluate(Ease ease, float t);

}  // namespace engine
