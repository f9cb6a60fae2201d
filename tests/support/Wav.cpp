/*
 * Builds the whole WAV in memory, a 44-byte header and then the samples, and writes it in one go.
 */
#include "support/Wav.h"

#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

std::filesystem::path WriteMonoWav(const std::filesystem::path& file, double seconds, std::uint32_t rate,
                                   const WaveSample& wave) {
    constexpr std::uint32_t kBytesPerSample = 2;
    constexpr double kAmplitude = 12000;  // well under full scale, so no test hears clipping
    // A part frame is dropped; half a second at 8000 gives 4000 frames.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::uint8_t> bytes;
    auto put = [&](std::uint32_t v, int size) {
        // Lowest byte first, as WAV wants: 16 in four bytes is 16, 0, 0, 0.
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    // The file's size less the first 8 bytes: 4000 frames give 8036 in a file of 8044.
    put(36 + frames * kBytesPerSample, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);  // size of the format block
    put(1, 2);   // PCM
    put(1, 2);   // mono
    put(rate, 4);
    put(rate * kBytesPerSample, 4);
    put(kBytesPerSample, 2);
    put(16, 2);  // bits a sample
    tag("data");
    put(frames * kBytesPerSample, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = wave ? wave(i, rate) : 0.0;
        // Through the signed type first, so that -1 becomes -12000 and is stored as its two's
        // complement bits.
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(s * kAmplitude)), 2);
    }
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace testing_support
