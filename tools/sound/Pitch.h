#pragma once
// Note names as the sound sources write them: a letter, an optional sharp (#) or flat (b), and an
// octave, with c4 as middle C (MIDI note 60) and a4 at 440 Hz.
#include <optional>
#include <string>

namespace sound {

std::optional<int> MidiNote(const std::string& name);
double NoteFrequency(int midiNote);

}  // namespace sound
