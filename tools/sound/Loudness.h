#pragma once
// How loud a sound is, measured the same way for every effect and every track, so that no sound of
// the game stands out from the others. Loudness is the strongest 100 ms of a sound (its RMS over
// the loudest window), which suits short knocks and long chords alike; the peak guards against
// clipping.
#include "Wave.h"

namespace sound {

struct Level {
    double peak = 0;      // largest absolute sample
    double loudness = 0;  // RMS of the loudest 100 ms window, over all channels
};

constexpr double kLoudnessWindowSeconds = 0.1;

Level Measure(const Wave& wave);

double ToDecibels(double amplitude);
double FromDecibels(double decibels);

// Scales the wave so its loudness is `targetDb` dBFS. Throws when that would push the peak above
// `ceilingDb`: a source that needs it is too spiky and should be softened, not clipped.
void Normalise(Wave& wave, double targetDb, double ceilingDb, const std::string& name);

}  // namespace sound
