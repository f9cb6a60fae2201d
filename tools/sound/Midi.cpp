/*
 * Turns a performance into the bytes of a MIDI file. WriteMidi first writes a header chunk, then a
 * track with meter, tempo and an end mark, then one track per voice. Each track starts as a list
 * of events at absolute ticks, in whatever order is handy; Track sorts them and turns the ticks
 * into the deltas the format wants, and PutChunk adds the id and length once the body is complete.
 */
#include "Midi.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace sound {

namespace {

constexpr int kTicksPerBeat = 480;
constexpr int kDrumChannel = 9;  // General MIDI keeps it for percussion; the scores have none
constexpr int kChannelVolume = 100;

// Writes seven bits per byte, highest group first, with the top bit set on each byte but the last.
// The groups come out lowest first, so they are collected and then emitted backwards: 480 is 3 *
// 128 + 96 and becomes 0x83 0x60. Five bytes hold any 32-bit value.
void PutVarLen(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = value & 0x7F;
    while (value >>= 7) bytes[n++] = uint8_t((value & 0x7F) | 0x80);
    while (n--) out.push_back(bytes[n]);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

void PutChunk(std::vector<uint8_t>& file, const char* id, const std::vector<uint8_t>& body) {
    file.insert(file.end(), id, id + 4);
    PutU32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
}

struct Event {
    uint32_t tick;
    int order;  // note-offs before note-ons at the same tick, so a repeated note sounds again
    std::vector<uint8_t> bytes;
};

// The sort must come before the deltas, since e.tick - last is unsigned and would wrap on a step
// backwards. It is stable, so events with equal tick and order stay as they were added.
std::vector<uint8_t> Track(std::vector<Event> events) {
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
    });
    std::vector<uint8_t> body;
    uint32_t last = 0;
    for (const auto& e : events) {
        PutVarLen(body, e.tick - last);
        last = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    PutVarLen(body, 0);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    return body;
}

uint32_t Tick(double beats) {
    return uint32_t(std::lround(beats * kTicksPerBeat));
}

}  // namespace

std::vector<uint8_t> WriteMidi(const Score& score, const Performance& performance) {
    if (score.voices.size() > 15) throw std::runtime_error(score.name + ": more voices than MIDI channels");
    std::vector<uint8_t> file;
    std::vector<uint8_t> header;
    header.insert(header.end(), {0x00, 0x01});  // format 1
    const uint16_t tracks = uint16_t(score.voices.size() + 1);
    header.push_back(uint8_t(tracks >> 8));
    header.push_back(uint8_t(tracks));
    header.push_back(uint8_t(kTicksPerBeat >> 8));
    header.push_back(uint8_t(kTicksPerBeat & 0xFF));
    PutChunk(file, "MThd", header);

    // Tempo is stored as microseconds per beat in three bytes: 120 beats a minute gives 500000.
    const uint32_t microsPerBeat = uint32_t(std::lround(60'000'000.0 / score.tempo));
    int denominatorPower = 0;
    while ((1 << denominatorPower) < score.meterUnit) ++denominatorPower;
    std::vector<Event> tempo{
        {0, 0, {0xFF, 0x58, 0x04, uint8_t(score.meterBeats), uint8_t(denominatorPower), 24, 8}},
        {0,
         1,
         {0xFF, 0x51, 0x03, uint8_t(microsPerBeat >> 16), uint8_t(microsPerBeat >> 8),
          uint8_t(microsPerBeat)}},
        {Tick(performance.totalBeats), 2, {0xFF, 0x01, 0x00}},  // marks the end, so the tail is rendered
    };
    PutChunk(file, "MTrk", Track(tempo));

    for (size_t v = 0; v < score.voices.size(); ++v) {
        const Voice& voice = score.voices[v];
        // Skips the percussion channel: voice 8 stays on channel 8 and voice 9 moves to 10, so
        // fifteen voices end at channel 15.
        const uint8_t channel = uint8_t(v >= kDrumChannel ? v + 1 : v);
        std::vector<Event> events{
            {0, 0, {uint8_t(0xC0 | channel), uint8_t(voice.program)}},
            {0, 0, {uint8_t(0xB0 | channel), 7, kChannelVolume}},
            {0, 0, {uint8_t(0xB0 | channel), 10, uint8_t(voice.pan)}},
            {0, 0, {uint8_t(0xB0 | channel), 91, uint8_t(voice.reverb)}},
            {0, 0, {uint8_t(0xB0 | channel), 93, uint8_t(voice.chorus)}},
        };
        for (const NoteEvent& n : performance.notes) {
            if (n.voice != int(v)) continue;
            // A note lasts at least one tick; otherwise its note-off would sort before its own
            // note-on and the note would hang.
            const uint32_t on = Tick(n.beat), off = std::max(on + 1, Tick(n.beat + n.length));
            events.push_back({on, 2, {uint8_t(0x90 | channel), uint8_t(n.note), uint8_t(n.velocity)}});
            events.push_back({off, 1, {uint8_t(0x80 | channel), uint8_t(n.note), 0}});
        }
        PutChunk(file, "MTrk", Track(events));
    }
    return file;
}

}  // namespace sound
