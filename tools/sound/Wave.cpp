/*
 * Turns Wave samples into RIFF WAVE bytes and back, working on whole files in memory. Reading
 * walks the chunk list until it meets sample data, which must come after the format chunk that
 * says how to decode it. Both writers build a fixed 44-byte header, append the samples and hand
 * the buffer to WriteFileIfChanged, which also takes bytes of other kinds. Multi-byte fields are
 * put together byte by byte in little-endian order, while float samples are copied straight from
 * memory and so rely on a little-endian host.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sound {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t ReadU32(const uint8_t* p) {
    // The top byte is widened before its shift, since a value of 128 or more moved up 24 bits
    // would not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

std::vector<uint8_t> Header(const Wave& wave, uint16_t format, uint16_t bits, uint32_t dataBytes) {
    std::vector<uint8_t> out;
    // Bytes in one frame across the channels: 16-bit stereo gives 2 * 16 / 8 = 4, which at 44100
    // Hz makes a byte rate of 176400.
    const uint16_t blockAlign = uint16_t(wave.channels * bits / 8);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    PutU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(out, 16);
    PutU16(out, format);
    PutU16(out, uint16_t(wave.channels));
    PutU32(out, uint32_t(wave.rate));
    PutU32(out, uint32_t(wave.rate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, bits);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, dataBytes);
    return out;
}

}  // namespace

Wave ReadWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error(path + ": not a RIFF WAVE file");

    Wave wave;
    uint16_t format = 0, bits = 0;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint32_t size = ReadU32(chunk + 4);
        const size_t body = pos + 8;
        // Only the data chunk may claim more than the file holds. For the others this check is
        // what keeps the field reads below inside the buffer.
        if (body + size > bytes.size() && std::memcmp(chunk, "data", 4) != 0)
            throw std::runtime_error(path + ": chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = ReadU16(bytes.data() + body);
            wave.channels = ReadU16(bytes.data() + body + 2);
            wave.rate = int(ReadU32(bytes.data() + body + 4));
            bits = ReadU16(bytes.data() + body + 14);
            // The extensible form keeps the real sample format in the first two bytes of its
            // subformat field, 24 bytes into the chunk.
            if (format == kFormatExtensible && size >= 26) format = ReadU16(bytes.data() + body + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) throw std::runtime_error(path + ": data before format");
            if (wave.channels < 1 || wave.rate < 1) throw std::runtime_error(path + ": bad format chunk");
            // Some writers leave the size open while streaming; take what is there.
            const size_t available = std::min<size_t>(size, bytes.size() - body);
            const uint8_t* p = bytes.data() + body;
            if (format == kFormatPcm && bits == 16) {
                wave.samples.resize(available / 2);
                for (size_t i = 0; i < wave.samples.size(); ++i)
                    wave.samples[i] = int16_t(ReadU16(p + 2 * i)) / 32768.0f;
            } else if (format == kFormatFloat && bits == 32) {
                wave.samples.resize(available / 4);
                std::memcpy(wave.samples.data(), p, wave.samples.size() * 4);
            } else {
                throw std::runtime_error(path + ": only 16-bit PCM and 32-bit float are read");
            }
            // Drops a trailing partial frame: 7 stereo samples make 3 frames, so 6 are kept.
            wave.samples.resize(wave.frames() * wave.channels);
            return wave;
        }
        // Chunks start on even offsets, so an odd size is followed by one pad byte that the size
        // does not count.
        pos = body + size + (size & 1);
    }
    throw std::runtime_error(path + ": no data chunk");
}

void WriteWavePcm16(const std::string& path, const Wave& wave) {
    std::vector<uint8_t> out = Header(wave, kFormatPcm, 16, uint32_t(wave.samples.size() * 2));
    for (float s : wave.samples) {
        // Clamping comes first so that the scaled value fits 16 bits: 1.5 becomes 32767 and -1
        // becomes -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, uint16_t(int16_t(v)));
    }
    WriteFileIfChanged(path, out);
}

void WriteWaveFloat(const std::string& path, const Wave& wave) {
    std::vector<uint8_t> out = Header(wave, kFormatFloat, 32, uint32_t(wave.samples.size() * 4));
    const size_t start = out.size();
    out.resize(start + wave.samples.size() * 4);
    std::memcpy(out.data() + start, wave.samples.data(), wave.samples.size() * 4);
    WriteFileIfChanged(path, out);
}

void WriteFileIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) return;
        }
    }
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, and then there is no directory to create.
    if (!parent.empty()) std::filesystem::create_directories(parent);
    // Written beside and renamed, so a build stopped half way never leaves a short file behind.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temp);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("short write to " + temp);
    }
    // The inner block has closed the stream by now, so its buffered bytes are flushed before the
    // file takes its final name.
    std::filesystem::rename(temp, path);
}

}  // namespace sound
