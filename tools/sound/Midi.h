#pragma once
// A performance written as a Standard MIDI File (format 1), one track per voice with its program,
// pan, reverb and chorus sends, for FluidSynth to play.
#include <cstdint>
#include <vector>

#include "Score.h"

namespace sound {

std::vector<uint8_t> WriteMidi(const Score& score, const Performance& performance);

}  // namespace sound
