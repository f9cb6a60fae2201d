#pragma once
// The clock of one run, as the frame that is running sees it. Written only by World::step.
#include <cstdint>

namespace engine {

struct Time {
    double time = 0;               // game seconds since the run began: scaled, stands still at scale 0
    double unscaledTime = 0;       // frame seconds since the run began, whatever the scale
    float deltaTime = 0;           // game seconds of this frame (unscaledDeltaTime * timeScale)
    float unscaledDeltaTime = 0;   // seconds of this frame as stepped
    float timeScale = 1;           // never negative
    std::uint64_t frameCount = 0;  // frames stepped so far; the running frame's number (the first is 1)
    double realtime = 0;           // real seconds since the run began, frames or not (the wall clock)
};

}  // namespace engine
