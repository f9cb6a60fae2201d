/*
 * Turns a TOML description into effects and renders them to samples one at a time. ParseEffects
 * keeps the struct defaults for most absent keys and throws through Fail on the errors it finds,
 * so Render can divide by lengths and decays without testing them. Render adds knocks, then
 * swishes, into one buffer, and both draw from a single noise stream seeded with the effect's
 * name, so their order is part of the sound. The room is laid over the finished sum, and the fade
 * comes last so that it also closes the room's tail.
 */
#include "EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Pitch.h"

namespace sound {

namespace {

constexpr double kFadeSeconds = 0.01;         // at the cut, so no effect ends on a step
constexpr double kClickDecaySeconds = 0.004;  // the wood's own transient
constexpr double kTwoPi = 2 * std::numbers::pi;

// Small, fast and the same on every machine, unlike the standard engines' distributions.
struct Noise {
    uint64_t state;
    // Hashes the name byte by byte in the FNV-1a manner, xor and then multiply, wrapping at 64
    // bits. Renaming an effect therefore changes its noise.
    explicit Noise(const std::string& seed) : state(1469598103934665603ull) {
        for (unsigned char c : seed) state = (state ^ c) * 1099511628211ull;
        // Zero is a fixed point of the xorshift steps in Next, which would then return -1 forever.
        if (state == 0) state = 1;
    }
    // One xorshift step, then the top 53 bits scaled to the range from -1 up to but not including
    // 1: a shifted value of 2^52 gives exactly 0.
    double Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return double(state >> 11) / double(1ull << 52) - 1.0;
    }
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error("effects: " + where + ": " + what);
}

// The fallback covers an absent key; a key that is present with the wrong type is an error, so a
// typing slip does not silently turn into the default. Whole numbers are accepted too.
double Number(const toml::table& t, const char* key, double fallback, const std::string& where) {
    const auto* node = t.get(key);
    if (!node) return fallback;
    if (auto v = node->value<double>()) return *v;
    Fail(where, std::string("\"") + key + "\" is not a number");
}

double PitchOf(const toml::table& t, const std::string& where) {
    const auto* node = t.get("pitch");
    if (!node) Fail(where, "a knock needs a pitch");
    // Text is tried first and read as a note name, so a frequency has to be written as a bare
    // number, without quotes.
    if (auto name = node->value<std::string>()) {
        auto note = MidiNote(*name);
        if (!note) Fail(where, "\"" + *name + "\" is not a note name");
        return NoteFrequency(*note);
    }
    if (auto hz = node->value<double>()) return *hz;
    Fail(where, "pitch is neither a note name nor a frequency");
}

// A room small enough to warm a knock without blurring it: four damped combs in parallel and two
// all-passes in series, the usual small-hall recipe at short delays.
void AddRoom(std::vector<double>& signal, double amount, int rate) {
    if (amount <= 0) return;
    static constexpr double kCombSeconds[] = {0.0253, 0.0269, 0.0290, 0.0307};
    static constexpr double kAllpassSeconds[] = {0.0051, 0.0126};
    constexpr double kFeedback = 0.72, kDamping = 0.35, kAllpassGain = 0.5;
    // As long as the dry signal, so echoes that would ring past the effect's end are dropped.
    std::vector<double> wet(signal.size(), 0.0);
    for (double seconds : kCombSeconds) {
        // Truncated to whole samples: 0.0253 s at 44100 Hz is 1115. The rate must be high enough
        // to give at least 1, because the delay is used as a modulus.
        const size_t delay = size_t(seconds * rate);
        std::vector<double> line(delay, 0.0);
        double low = 0;
        for (size_t i = 0; i < signal.size(); ++i) {
            // The line is a ring: this slot still holds what was written delay samples ago, so it
            // must be read before it is overwritten below.
            const double out = line[i % delay];
            // A one-pole low-pass inside the loop, so each pass comes back duller as well as
            // quieter.
            low = out * (1 - kDamping) + low * kDamping;
            line[i % delay] = signal[i] + low * kFeedback;
            wet[i] += out / 4;
        }
    }
    for (double seconds : kAllpassSeconds) {
        const size_t delay = size_t(seconds * rate);
        std::vector<double> line(delay, 0.0);
        for (size_t i = 0; i < wet.size(); ++i) {
            const double delayed = line[i % delay];
            const double in = wet[i];
            line[i % delay] = in + delayed * kAllpassGain;
            wet[i] = delayed - in * kAllpassGain;
        }
    }
    // At amount 0.25 the result is 0.75 of the dry signal plus 0.5 of the wet one.
    for (size_t i = 0; i < signal.size(); ++i) signal[i] = signal[i] * (1 - amount) + wet[i] * amount * 2;
}

}  // namespace

EffectSet ParseEffects(const toml::table& source) {
    EffectSet set;
    if (const auto* defaults = source["defaults"].as_table()) {
        set.rate = int(Number(*defaults, "rate", set.rate, "defaults"));
        set.loudnessDb = Number(*defaults, "loudness", set.loudnessDb, "defaults");
        set.ceilingDb = Number(*defaults, "ceiling", set.ceilingDb, "defaults");
    }
    const auto* effects = source["effect"].as_table();
    if (!effects || effects->empty()) Fail("file", "no [effect.NAME] tables");
    // The table is ordered by key, so effects come out in name order and not in the order of the
    // source.
    for (const auto& [key, node] : *effects) {
        const std::string name(key.str());
        const auto* table = node.as_table();
        if (!table) Fail(name, "is not a table");
        Effect effect;
        effect.name = name;
        effect.length = Number(*table, "length", effect.length, name);
        effect.room = Number(*table, "room", effect.room, name);
        if (effect.length <= 0 || effect.length > 10) Fail(name, "length must be between 0 and 10 s");
        // A "knock" entry that is not an array is passed over like an absent one; the check after
        // the swishes catches an effect left with nothing to play.
        if (const auto* knocks = (*table)["knock"].as_array()) {
            for (const auto& k : *knocks) {
                const auto* kt = k.as_table();
                if (!kt) Fail(name, "a knock is not a table");
                Knock knock;
                knock.at = Number(*kt, "at", 0, name);
                knock.pitch = PitchOf(*kt, name);
                knock.gain = Number(*kt, "gain", 1, name);
                knock.attack = Number(*kt, "attack", knock.attack, name);
                knock.click = Number(*kt, "click", 0, name);
                knock.clickTone = Number(*kt, "click_tone", knock.clickTone, name);
                const auto* partials = (*kt)["partials"].as_array();
                if (!partials || partials->empty()) Fail(name, "a knock needs partials");
                for (const auto& p : *partials) {
                    const auto* triple = p.as_array();
                    if (!triple || triple->size() != 3) Fail(name, "a partial is [ratio, amplitude, decay]");
                    Partial partial;
                    partial.ratio = triple->get(0)->value<double>().value_or(0);
                    partial.amplitude = triple->get(1)->value<double>().value_or(0);
                    partial.decay = triple->get(2)->value<double>().value_or(0);
                    // A ratio or decay that is not a number has become 0 above and is caught here
                    // too. Render divides by the decay.
                    if (partial.ratio <= 0 || partial.decay <= 0)
                        Fail(name, "partials need a ratio and decay");
                    knock.partials.push_back(partial);
                }
                effect.knocks.push_back(knock);
            }
        }
        if (const auto* swishes = (*table)["swish"].as_array()) {
            for (const auto& s : *swishes) {
                const auto* st = s.as_table();
                if (!st) Fail(name, "a swish is not a table");
                Swish swish;
                swish.at = Number(*st, "at", 0, name);
                swish.length = Number(*st, "length", swish.length, name);
                swish.from = Number(*st, "from", swish.from, name);
                swish.to = Number(*st, "to", swish.to, name);
                swish.gain = Number(*st, "gain", 1, name);
                swish.width = Number(*st, "width", swish.width, name);
                if (swish.length <= 0) Fail(name, "a swish needs a length");
                effect.swishes.push_back(swish);
            }
        }
        if (effect.knocks.empty() && effect.swishes.empty()) Fail(name, "has neither knocks nor swishes");
        set.effects.push_back(effect);
    }
    return set;
}

Wave Render(const Effect& effect, int rate) {
    const size_t frames = size_t(effect.length * rate);
    std::vector<double> out(frames, 0.0);
    Noise noise(effect.name);

    for (const Knock& knock : effect.knocks) {
        const size_t start = size_t(knock.at * rate);
        double low = 0;
        // Share of the old value the low-pass keeps per sample: a tone of 2000 Hz at 44100 gives
        // exp(-0.285), about 0.75.
        const double clickCoeff = std::exp(-kTwoPi * knock.clickTone / rate);
        for (size_t i = start; i < frames; ++i) {
            const double t = double(i - start) / rate;
            // Goes from 0 to 1 along half a cosine, 0.5 at half the attack. With an attack of 0
            // the test fails at once and nothing is divided by it.
            const double rise =
                t < knock.attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / knock.attack) : 1.0;
            double v = 0;
            for (const Partial& p : knock.partials) {
                const double f = knock.pitch * p.ratio;
                // Such a partial would fold back as a false lower tone: at 44100 Hz, a pitch of
                // 4000 with ratio 6 gives 24000, past the limit of 22050.
                if (f >= rate / 2.0) continue;  // above what the rate can hold
                v += p.amplitude * std::exp(-t / p.decay) * std::sin(kTwoPi * f * t);
            }
            // A dull burst of noise, low-passed: the sound of the wood itself under the tone.
            low = (1 - clickCoeff) * noise.Next() + clickCoeff * low;
            // Noise is drawn even when click is 0, so changing the click leaves the noise of later
            // knocks and swishes as it was.
            v += knock.click * low * 4 * std::exp(-t / kClickDecaySeconds);
            out[i] += knock.gain * rise * v;
        }
    }

    for (const Swish& swish : effect.swishes) {
        const size_t start = size_t(swish.at * rate);
        const size_t length = size_t(swish.length * rate);
        double low = 0, band = 0;  // state-variable filter
        for (size_t n = 0; n < length && start + n < frames; ++n) {
            const double x = double(n) / length;
            // Glides by equal ratios, not equal steps in Hz: from 800 to 2000 the halfway point is
            // about 1265, not 1400.
            const double centre = swish.from * std::pow(swish.to / swish.from, x);
            // The centre is capped at a sixth of the rate, 7350 Hz at 44100, where f reaches 2 *
            // sin(pi / 6) = 1.
            const double f = 2 * std::sin(std::numbers::pi * std::min(centre, rate / 6.0) / rate);
            const double q = std::clamp(swish.width, 0.2, 2.0);
            // The order matters: high uses the previous low and band, then band is updated, and
            // low takes the new band.
            const double high = noise.Next() - low - q * band;
            band += f * high;
            low += f * band;
            // sin² rises and falls without a corner, so the swish never ticks.
            const double envelope = std::pow(std::sin(std::numbers::pi * x), 2);
            out[start + n] += swish.gain * envelope * band;
        }
    }

    AddRoom(out, effect.room, rate);

    const size_t fade = std::min(frames, size_t(kFadeSeconds * rate));
    // Runs backwards from the last sample, which is multiplied by 0. At 44100 Hz it covers 441
    // samples, or the whole effect if that is shorter.
    for (size_t i = 0; i < fade; ++i) out[frames - 1 - i] *= double(i) / fade;

    Wave wave;
    wave.rate = rate;
    wave.channels = 1;
    // No limit is applied to the sums here, so overlapping sounds can add up past 1.
    wave.samples.assign(out.begin(), out.end());
    return wave;
}

}  // namespace sound
