#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace testing_support {

// One sample of a mono clip, from -1 to 1, given the sample's index and the rate.
using WaveSample = std::function<double(std::uint32_t index, std::uint32_t rate)>;

// Writes a 16-bit mono PCM WAV of the given length; the mixer decodes it like any effect.
// Without a wave the clip is silent.
std::filesystem::path WriteMonoWav(const std::filesystem::path& file, double seconds, std::uint32_t rate,
                                   const WaveSample& wave = {});

}  // namespace testing_support
