#pragma once
// Ogg Vorbis encoding of the music, through libvorbisenc directly: the stream's serial number is
// derived from the track's name rather than drawn at random, so the same render always gives the
// same file.
#include <cstdint>
#include <string>
#include <vector>

#include "Wave.h"

namespace sound {

// Quality on Vorbis's -0.1..1 scale; 0.5 is about 160 kbit/s for stereo music.
std::vector<uint8_t> EncodeVorbis(const Wave& wave, float quality, const std::string& name);

}  // namespace sound
