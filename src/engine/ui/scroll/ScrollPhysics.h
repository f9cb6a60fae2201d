#pragma once
// The motion of a scroll list, as plain functions of time: the spring that pulls content back
// inside its view, the rubber band that resists pulling it out, and the coasting of a fling.
// Kept apart from the component so that their numbers can be checked frame by frame.

namespace engine::scroll {

// One step of a critically damped spring from `current` toward `target`: it arrives in about
// `smoothTime` seconds without overshooting. `velocity` is carried from step to step.
float springToward(float current, float target, float& velocity, float smoothTime, float dt);

// How far content pulled `overstretch` units out of a view `viewSize` long is shown out: a little
// less the further it goes, never as far as the view is long.
float rubberBand(float overstretch, float viewSize);

// A fling's speed after coasting `dt` seconds: each second leaves `rate` of the speed (0.135: a
// fling loses seven eighths of its speed in a second).
float coast(float velocity, float rate, float dt);

// Speeds below this many units a second are taken as standing still, so that coasting ends.
inline constexpr float kRestSpeed = 1;

}  // namespace engine::scroll
