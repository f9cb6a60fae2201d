/*
 * Measures a wave's peak and loudness, and applies one gain that brings the loudness to a target.
 * Normalise calls Measure first, derives the gain from the linear loudness and checks the
 * resulting peak in decibels before it changes a sample, so a wave it refuses is left as it was.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace sound {

Level Measure(const Wave& wave) {
    Level level;
    for (float s : wave.samples) level.peak = std::max(level.peak, double(std::fabs(s)));

    const size_t frames = wave.frames();
    // At least one frame, because the window is a divisor below; a rate of 48000 gives 4800
    // frames.
    const size_t window = std::max<size_t>(1, size_t(kLoudnessWindowSeconds * wave.rate));
    // A running sum of squares over the window; a sound shorter than the window counts as padded
    // with silence, so a click is not judged louder than it sounds.
    std::vector<double> power(frames, 0.0);
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < wave.channels; ++c) {
            const double s = wave.samples[f * wave.channels + c];
            // Dividing by the channel count averages the channels, so the same signal on two
            // channels measures as it does on one.
            power[f] += s * s / wave.channels;
        }
    double sum = 0, best = 0;
    for (size_t f = 0; f < frames; ++f) {
        sum += power[f];
        if (f >= window) sum -= power[f - window];
        best = std::max(best, sum);
    }
    level.loudness = std::sqrt(std::max(0.0, best) / double(window));
    return level;
}

double ToDecibels(double amplitude) {
    // The floor keeps log10 away from zero: silence gives -240 dB rather than minus infinity.
    return 20.0 * std::log10(std::max(amplitude, 1e-12));
}
double FromDecibels(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

void Normalise(Wave& wave, double targetDb, double ceilingDb, const std::string& name) {
    const Level level = Measure(wave);
    if (level.loudness <= 0) throw std::runtime_error(name + ": the sound is silent");
    const double gain = FromDecibels(targetDb) / level.loudness;
    const double peakDb = ToDecibels(level.peak * gain);
    if (peakDb > ceilingDb)
        throw std::runtime_error(
            fmt::format("{}: at {:.1f} dBFS loudness its peak would reach {:.1f} dBFS (ceiling {:.1f}); "
                        "soften its attack",
                        name, targetDb, peakDb, ceilingDb));
    for (float& s : wave.samples) s = float(s * gain);
}

}  // namespace sound
