#pragma once
// The game's music, written as plain text scores. A score names its voices (a General MIDI
// instrument each, played from written notes, or following the chord line as an arpeggio, a pad or
// a bass), then sections of bars, then the form: which sections make the body that repeats, and
// which close a track. The format is line based:
//
//   tempo 66                 quarter notes a minute
//   meter 3/4
//   voice harp program 46 velocity 56 arpeggio "1 2 3 2" every e octave 3
//   section A
//   chords | D | Bm | G A7 |
//   flute  | f#5:q e5:q d5:q | [d5,f#5]:h. | r:h a4:q |
//   form body A A B
//   form coda End
//   repeat 2                 a track plays its body this many times before the coda
//
// Notes are a name and a length (w h q e s, "." for dotted, "t" for a triplet); "r" rests, "-"
// holds the note before; "[...]" sounds several at once; "!80" sets the loudness of what follows.
// A '#' that begins a word starts a comment. Every bar must add up to the meter, so a slip in a score stops
// the build with its place.
#include <string>
#include <utility>
#include <vector>

namespace sound {

struct NoteEvent {
    double beat = 0;    // start, in quarter notes from the piece's start
    double length = 0;  // in quarter notes
    int note = 60;
    int velocity = 64;
    int voice = 0;  // index into Score::voices
};

enum class VoiceKind { Melody, Arpeggio, Pad, Bass };

struct Voice {
    std::string name;
    VoiceKind kind = VoiceKind::Melody;
    int program = 0;
    int velocity = 64;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
    int octave = 4;
    double every = 0.5;                      // arpeggio step, in quarter notes
    std::vector<std::pair<int, int>> steps;  // arpeggio: chord note (from 1) and octave shift
};

struct Score {
    std::string name;
    double tempo = 72;
    int meterBeats = 4, meterUnit = 4;
    std::vector<Voice> voices;
    std::vector<std::string> body, coda;
    int repeat = 1;

    double barBeats() const { return meterBeats * 4.0 / meterUnit; }
    double secondsPerBeat() const { return 60.0 / tempo; }
};

// What a render plays: the notes and where the body's repeat starts and ends (in beats), so the
// mastering step can cut one period out of a render of two.
struct Performance {
    std::vector<NoteEvent> notes;
    double bodyBeats = 0;  // one pass of the body
    double totalBeats = 0;
};

struct Section {
    std::string name;
    std::vector<std::vector<int>> chords;  // per chord span: its notes, lowest first (bass note first)
    std::vector<double> chordStarts, chordLengths;  // in beats from the section start
    std::vector<NoteEvent> written;                 // notes written out for melody voices
    double beats = 0;
};

struct ParsedScore {
    Score score;
    std::vector<Section> sections;
};

// Parses a score; throws std::runtime_error with the file name and line of the fault.
ParsedScore ParseScore(const std::string& text, const std::string& name);

// The notes of a loop render (the body twice) or of a track render (the body `repeat` times, then
// the coda).
Performance Perform(const ParsedScore& score, bool loop);

}  // namespace sound
