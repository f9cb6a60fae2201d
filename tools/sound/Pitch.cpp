/*
 * Converts note names to MIDI numbers and MIDI numbers to frequencies; a name that does not parse
 * in full, or falls outside 0 to 127, gives an empty result.
 */
#include "Pitch.h"

#include <cctype>
#include <cmath>

namespace sound {

std::optional<int> MidiNote(const std::string& name) {
    if (name.size() < 2) return std::nullopt;
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    const char letter = char(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g') return std::nullopt;
    int semitone = kSemitones[letter - 'a'];
    size_t pos = 1;
    // The first letter is already taken, so a b here is a flat: "bb3" is 48 + 11 - 1 = 58.
    while (pos < name.size() && (name[pos] == '#' || name[pos] == 'b')) {
        semitone += name[pos] == '#' ? 1 : -1;
        ++pos;
    }
    if (pos >= name.size()) return std::nullopt;
    int octave = 0;
    bool negative = false;
    if (name[pos] == '-') {
        negative = true;
        ++pos;
    }
    if (pos >= name.size()) return std::nullopt;
    for (; pos < name.size(); ++pos) {
        if (!std::isdigit(static_cast<unsigned char>(name[pos]))) return std::nullopt;
        octave = octave * 10 + (name[pos] - '0');
    }
    if (negative) octave = -octave;
    // Octave -1 starts at note 0. Accidentals may cross the octave, so "cb4" is 60 - 1 = 59.
    const int note = 12 * (octave + 1) + semitone;
    if (note < 0 || note > 127) return std::nullopt;
    return note;
}

double NoteFrequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

}  // namespace sound
