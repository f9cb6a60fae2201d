#pragma once
// Sound as the build tools hold it: interleaved float samples at one rate, read from and written to
// RIFF WAVE files. The effects are written as 16-bit PCM (what the game plays unchanged); the music
// passes through here as 32-bit float between the synthesiser and the encoder, so nothing is rounded
// twice.
#include <cstdint>
#include <string>
#include <vector>

namespace sound {

struct Wave {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, nominal range -1..1

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0; }
};

// Reads PCM 16-bit or IEEE float 32-bit WAVE. Throws std::runtime_error naming the file on anything else.
Wave ReadWave(const std::string& path);

// Writes 16-bit PCM with rounding and clamping, or 32-bit float.
void WriteWavePcm16(const std::string& path, const Wave& wave);
void WriteWaveFloat(const std::string& path, const Wave& wave);

// Writes `bytes` to `path` only when the file does not already hold exactly them, so a rebuild that
// produces the same output leaves the file and its time stamp alone.
void WriteFileIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace sound
