// tessora-sound: the build step that turns assets/sound/ into the game's sounds.
//   effects SOURCE OUTDIR            every effect of SOURCE as OUTDIR/NAME.wav, at even loudness
//   midi SCORE OUT.mid OUT.json MODE one render of a score: MODE "loop" (the body twice) or "track"
//   master RENDER.wav TIMING OUT.ogg the finished music: one seamless period of a loop, or a track
//                                    with its tail, at even loudness, as Ogg Vorbis
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>
#include <toml++/toml.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "EffectSynth.h"
#include "Loudness.h"
#include "Midi.h"
#include "OggWriter.h"
#include "Score.h"
#include "Wave.h"

namespace {

constexpr double kMusicLoudnessDb = -18;
constexpr double kMusicCeilingDb = -1;
constexpr float kVorbisQuality = 0.5f;
constexpr double kTailSilenceDb = -60;  // a track's reverb tail is kept down to this level
constexpr double kTailFadeSeconds = 1.0;
constexpr double kTailRenderSeconds = 6;  // rendered after the last note so the reverb can die away

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

void Effects(const std::string& source, const std::string& outDir) {
    toml::table table;
    try {
        table = toml::parse_file(source);
    } catch (const toml::parse_error& e) {
        throw std::runtime_error(fmt::format("{}: {}", source, e.description()));
    }
    const sound::EffectSet set = sound::ParseEffects(table);
    for (const auto& effect : set.effects) {
        sound::Wave wave = sound::Render(effect, set.rate);
        sound::Normalise(wave, set.loudnessDb, set.ceilingDb, effect.name);
        const auto level = sound::Measure(wave);
        fmt::print("{:32} {:5.2f} s  loudness {:6.1f} dBFS  peak {:6.1f} dBFS\n", effect.name, wave.seconds(),
                   sound::ToDecibels(level.loudness), sound::ToDecibels(level.peak));
        sound::WriteWavePcm16(outDir + "/" + effect.name + ".wav", wave);
    }
}

void Midi(const std::string& scorePath, const std::string& midiPath, const std::string& timingPath,
          const std::string& mode) {
    if (mode != "loop" && mode != "track") throw std::runtime_error("the mode is \"loop\" or \"track\"");
    const auto parsed = sound::ParseScore(ReadText(scorePath), scorePath);
    const bool loop = mode == "loop";
    sound::Performance performance = sound::Perform(parsed, loop);
    const double spb = parsed.score.secondsPerBeat();
    // The render runs on past the last note so that the last chord's reverb is captured.
    const double tailBeats = kTailRenderSeconds / spb;
    performance.totalBeats += tailBeats;
    const auto midi = sound::WriteMidi(parsed.score, performance);
    sound::WriteFileIfChanged(midiPath, midi);
    nlohmann::ordered_json timing = {
        {"name", Stem(scorePath)},
        {"loop", loop},
        {"period", performance.bodyBeats * spb},
        {"music", (performance.totalBeats - tailBeats) * spb},
    };
    const std::string text = timing.dump(2) + "\n";
    sound::WriteFileIfChanged(timingPath, std::vector<uint8_t>(text.begin(), text.end()));
}

void Master(const std::string& renderPath, const std::string& timingPath, const std::string& outPath,
            const std::string& name) {
    const auto timing = nlohmann::json::parse(ReadText(timingPath));
    sound::Wave render = sound::ReadWave(renderPath);
    sound::Wave out;
    out.rate = render.rate;
    out.channels = render.channels;
    const auto ch = size_t(render.channels);
    if (timing.at("loop").get<bool>()) {
        // The render holds the body twice. The second pass starts with the first pass's tail still
        // ringing, exactly as the loop's start will when it follows its own end: cutting that pass
        // out gives a period that joins itself without a gap or a jump.
        const size_t period = size_t(std::lround(timing.at("period").get<double>() * render.rate));
        if (render.frames() < 2 * period)
            throw std::runtime_error(fmt::format("{}: the render is shorter than two periods", renderPath));
        out.samples.assign(render.samples.begin() + long(period * ch),
                           render.samples.begin() + long(2 * period * ch));
    } else {
        const size_t music = size_t(timing.at("music").get<double>() * render.rate);
        // Keep the tail until it has died down, then fade the last stretch to silence.
        size_t end = render.frames();
        const double floor = sound::FromDecibels(kTailSilenceDb);
        while (end > music) {
            bool quiet = true;
            for (size_t c = 0; c < ch; ++c) quiet &= std::fabs(render.samples[(end - 1) * ch + c]) < floor;
            if (!quiet) break;
            --end;
        }
        out.samples.assign(render.samples.begin(), render.samples.begin() + long(end * ch));
        const size_t fade = std::min(out.frames(), size_t(kTailFadeSeconds * render.rate));
        for (size_t f = 0; f < fade; ++f)
            for (size_t c = 0; c < ch; ++c)
                out.samples[(out.frames() - 1 - f) * ch + c] *= float(f) / float(fade);
    }
    sound::Normalise(out, kMusicLoudnessDb, kMusicCeilingDb, name);
    const auto level = sound::Measure(out);
    fmt::print("{:24} {:6.1f} s  loudness {:6.1f} dBFS  peak {:6.1f} dBFS\n", name, out.seconds(),
               sound::ToDecibels(level.loudness), sound::ToDecibels(level.peak));
    sound::WriteFileIfChanged(outPath, sound::EncodeVorbis(out, kVorbisQuality, name));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes the game's sound effects and music from their text sources."};
    app.require_subcommand(1);
    std::string a, b, c, d;
    auto* effects = app.add_subcommand("effects", "render every sound effect");
    effects->add_option("source", a)->required();
    effects->add_option("outdir", b)->required();
    auto* midi = app.add_subcommand("midi", "turn a score into MIDI");
    midi->add_option("score", a)->required();
    midi->add_option("midi", b)->required();
    midi->add_option("timing", c)->required();
    midi->add_option("mode", d)->required();
    auto* master = app.add_subcommand("master", "cut, level and encode a rendered piece");
    master->add_option("render", a)->required();
    master->add_option("timing", b)->required();
    master->add_option("out", c)->required();
    master->add_option("name", d)->required();
    CLI11_PARSE(app, argc, argv);
    try {
        if (*effects) Effects(a, b);
        if (*midi) Midi(a, b, c, d);
        if (*master) Master(a, b, c, d);
    } catch (const std::exception& e) {
        std::cerr << "tessora-sound: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
