#pragma once
// The game's sound effects, made from a short text description of each: mallet knocks on wood or
// bells (a few decaying partials with a soft attack and a dull noise transient), swishes (noise
// through a band-pass filter that glides from one pitch to another) and a small room around them.
// Everything is computed from the description and a seed taken from the effect's name, so the same
// source always gives the same samples.
#include <string>
#include <vector>

#include <toml++/toml.h>

#include "Wave.h"

namespace sound {

struct Partial {
    double ratio = 1;      // of the knock's pitch
    double amplitude = 1;  // relative
    double decay = 0.1;    // seconds to fall to 1/e
};

struct Knock {
    double at = 0;  // seconds from the start
    double pitch = 440;
    double gain = 1;
    double attack = 0.002;  // seconds of the raised-cosine rise: the felt of the mallet
    double click = 0;       // share of the noise transient
    double clickTone = 2000;
    std::vector<Partial> partials;
};

struct Swish {
    double at = 0;
    double length = 0.3;
    double from = 800, to = 2000;  // band centre in Hz at the start and the end
    double gain = 1;
    double width = 1.5;  // band width relative to the centre
};

struct Effect {
    std::string name;
    double length = 0.5;  // seconds; the sound is cut there with a short fade
    double room = 0;      // share of the small room added
    std::vector<Knock> knocks;
    std::vector<Swish> swishes;
};

struct EffectSet {
    int rate = 44100;
    double loudnessDb = -20;  // every effect is brought to this loudness
    double ceilingDb = -3;    // and no peak may pass this
    std::vector<Effect> effects;
};

// Reads the effect descriptions; throws std::runtime_error naming the effect and key at fault.
EffectSet ParseEffects(const toml::table& source);

// Renders one effect, mono, before normalisation.
Wave Render(const Effect& effect, int rate);

}  // namespace sound
