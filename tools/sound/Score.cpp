/*
 * Reads a score written as lines of text and lays it out as timed notes. ParseScore handles one
 * line at a time, keeping the voices, the section being filled and the form; ReadLine stores
 * written notes and ReadChords stores chord spans, both timed from the start of their section.
 * Perform then strings the sections together in playing order, shifts their notes to absolute
 * beats and lets Accompany turn the chord spans into notes. Mistakes in the text end in Fail,
 * which throws with the score's name and line number.
 */
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "Pitch.h"

namespace sound {

namespace {

// Triplet lengths are multiples of a third and do not add up exactly in binary, so beat positions
// are compared with this margin instead of for equality.
constexpr double kBeatTolerance = 1e-6;
constexpr int kOffbeatSoftening = 8;  // arpeggio notes off the beat are played a little softer

struct Where {
    std::string file;
    int line = 0;
};

[[noreturn]] void Fail(const Where& where, const std::string& what) {
    throw std::runtime_error(fmt::format("{}:{}: {}", where.file, where.line, what));
}

// Quotes keep blanks inside a word and are themselves dropped, so "1 2 3" in quotes arrives as a
// single arpeggio pattern. A word is stored only when it has characters, which lets callers look
// at word[0] without a check.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// The count of characters used must match the whole text, so "3x" is refused although stoi reads a
// 3 from it. A failed or overflowing conversion sets the count to 0, which cannot match a text
// that has characters.
int Int(const std::string& text, const Where& where, int low, int high, const char* what) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (...) {
        used = 0;
    }
    if (used != text.size() || value < low || value > high)
        Fail(where,
             fmt::format("{} must be a whole number from {} to {}, not \"{}\"", what, low, high, text));
    return value;
}

// The letter sets the beats, with a quarter as 1, and each mark after it multiplies them: "q." is
// 1.5 beats and "et" is a third of a beat.
double Length(const std::string& text, const Where& where) {
    if (text.empty()) Fail(where, "a note needs a length after ':'");
    double beats = 0;
    switch (text[0]) {
        case 'w':
            beats = 4;
            break;
        case 'h':
            beats = 2;
            break;
        case 'q':
            beats = 1;
            break;
        case 'e':
            beats = 0.5;
            break;
        case 's':
            beats = 0.25;
            break;
        default:
            Fail(where, "a length is w, h, q, e or s, not \"" + text + "\"");
    }
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '.')
            beats *= 1.5;
        else if (text[i] == 't')
            beats *= 2.0 / 3.0;
        else
            Fail(where, "unknown mark '" + std::string(1, text[i]) + "' in length \"" + text + "\"");
    }
    return beats;
}

int Note(const std::string& text, const Where& where) {
    auto note = MidiNote(text);
    if (!note) Fail(where, "\"" + text + "\" is not a note name");
    return *note;
}

// Intervals of the chord qualities the scores use, from the root.
const std::map<std::string, std::vector<int>>& Qualities() {
    // Intervals are in semitones and may exceed 12; 14 is the ninth. The empty key is the plain
    // major triad, found when nothing follows the root. Built once, on the first call.
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"dim", {0, 3, 6}},
        {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"7sus4", {0, 5, 7, 10}},
        {"6add9", {0, 4, 7, 9, 14}},
    };
    return kQualities;
}

// Reads a capital letter and its accidentals and moves pos past them, so the caller goes on with
// the quality or checks for stray text. The result wraps into one octave: "Cb" is -1 and becomes
// 11, "B#" is 12 and becomes 0.
int PitchClass(const std::string& text, size_t& pos, const Where& where) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};
    if (pos >= text.size() || text[pos] < 'A' || text[pos] > 'G')
        Fail(where, "a chord starts with a capital note letter: \"" + text + "\"");
    int pc = kSemitones[text[pos] - 'A'];
    ++pos;
    while (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
        pc += text[pos] == '#' ? 1 : -1;
        ++pos;
    }
    return (pc + 12) % 12;
}

// A chord symbol as pitch classes: the bass note first, then the chord from its root upwards
// (semitones above the root's pitch class, so a ninth stays above the octave).
std::vector<int> Chord(const std::string& symbol, const Where& where) {
    // "D/F#" gives root 2 and bass 6, so the result is 6, 2, 6, 9. Without a slash the root also
    // serves as the bass, so entry 0 is the bass in either case and the chord proper starts at
    // entry 1.
    size_t pos = 0;
    const int root = PitchClass(symbol, pos, where);
    const size_t slash = symbol.find('/', pos);
    const std::string quality =
        symbol.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    const auto found = Qualities().find(quality);
    if (found == Qualities().end()) Fail(where, "unknown chord quality \"" + quality + "\" in " + symbol);
    int bass = root;
    if (slash != std::string::npos) {
        size_t bpos = slash + 1;
        bass = PitchClass(symbol, bpos, where);
        if (bpos != symbol.size()) Fail(where, "stray text after the bass note of " + symbol);
    }
    std::vector<int> notes{bass};
    for (int interval : found->second) notes.push_back(root + interval);
    return notes;
}

// Arpeggio steps are written "1 2 3 2+": the chord's n-th note, raised an octave per "+" or
// lowered per "-".
std::vector<std::pair<int, int>> Steps(const std::string& pattern, const Where& where) {
    // Each step becomes a pair of note number and octave shift: "2+" is 2 and 1, "1--" is 1 and
    // -2. The number may exceed the chord's size, as Accompany wraps it.
    std::vector<std::pair<int, int>> steps;
    std::istringstream in(pattern);
    std::string word;
    while (in >> word) {
        size_t digits = 0;
        while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
        if (digits == 0) Fail(where, "an arpeggio step is a chord note number, not \"" + word + "\"");
        const int index = Int(word.substr(0, digits), where, 1, 9, "an arpeggio step");
        int shift = 0;
        for (size_t i = digits; i < word.size(); ++i) {
            if (word[i] == '+')
                ++shift;
            else if (word[i] == '-')
                --shift;
            else
                Fail(where, "unknown mark in arpeggio step \"" + word + "\"");
        }
        steps.push_back({index, shift});
    }
    if (steps.empty()) Fail(where, "an arpeggio needs steps");
    return steps;
}

// Splits "| a | b c |" into bars.
std::vector<std::vector<std::string>> Bars(const std::vector<std::string>& words, size_t from) {
    // A bar is stored when the next bar line arrives, and the first bar line only opens one. After
    // a closing bar line nothing is left over, so no empty bar is added at the end; a last bar
    // without its closing line is still kept. Two bar lines in a row do give an empty bar, which
    // both readers reject.
    std::vector<std::vector<std::string>> bars;
    std::vector<std::string> bar;
    bool open = false;
    for (size_t i = from; i < words.size(); ++i) {
        if (words[i] == "|") {
            if (open) bars.push_back(bar);
            bar.clear();
            open = true;
        } else {
            bar.push_back(words[i]);
        }
    }
    if (!bar.empty()) bars.push_back(bar);
    return bars;
}

// Goes over each bar twice: the first pass collects symbols and the beats already claimed, since
// the share of the other chords is known only after the whole bar is read; the second resolves the
// symbols and stores chords, starts and lengths, three lists that must stay in step.
void ReadChords(Section& section, const std::vector<std::vector<std::string>>& bars, double barBeats,
                const Where& where) {
    double start = 0;
    for (size_t b = 0; b < bars.size(); ++b) {
        const auto& bar = bars[b];
        if (bar.empty()) Fail(where, fmt::format("bar {} of the chords is empty", b + 1));
        // Chords share a bar evenly unless they carry lengths ("D:h A:q").
        double used = 0;
        std::vector<std::pair<std::string, double>> spans;
        int unlengthed = 0;
        for (const auto& word : bar) {
            const size_t colon = word.find(':');
            if (colon == std::string::npos) {
                // -1 marks a chord without a length; Length gives only positive values, so the two
                // cannot be confused.
                spans.push_back({word, -1});
                ++unlengthed;
            } else {
                const double len = Length(word.substr(colon + 1), where);
                spans.push_back({word.substr(0, colon), len});
                used += len;
            }
        }
        // In a bar of 4 beats, "D:h A G" has 2 beats used and leaves 1 each for A and G.
        const double share = unlengthed ? (barBeats - used) / unlengthed : 0;
        if (unlengthed && share <= kBeatTolerance)
            Fail(where, fmt::format("bar {} of the chords leaves no room for its unlengthed chords", b + 1));
        double sum = 0;
        for (auto& [symbol, len] : spans) {
            if (len < 0) len = share;
            if (symbol == "%") {  // repeat the chord before
                if (section.chords.empty()) Fail(where, "'%' with no chord before it");
                section.chords.push_back(section.chords.back());
            } else {
                section.chords.push_back(Chord(symbol, where));
            }
            section.chordStarts.push_back(start + sum);
            section.chordLengths.push_back(len);
            sum += len;
        }
        // Catches bars in which each chord has a length but the total misses the meter; with
        // shared chords the sum fits by construction.
        if (std::fabs(sum - barBeats) > kBeatTolerance)
            Fail(where,
                 fmt::format("bar {} of the chords has {} beats, the meter wants {}", b + 1, sum, barBeats));
        start += barBeats;
    }
    // Chords and voice lines of a section sound together, so its length is the longest of them
    // rather than their sum.
    section.beats = std::max(section.beats, start);
}

// Walks the words of one voice's line with "at" as the position within the bar. Notes, holds and
// rests move it forward, a loudness mark does not, and each bar must come out at the length of the
// meter.
void ReadLine(Section& section, int voiceIndex, Voice& voice,
              const std::vector<std::vector<std::string>>& bars, double barBeats, const Where& where) {
    double start = 0;
    // A loudness mark holds across bar lines until the next mark; the next line of the voice
    // starts again from the voice's own velocity.
    int velocity = voice.velocity;
    for (size_t b = 0; b < bars.size(); ++b) {
        double at = 0;
        for (const auto& word : bars[b]) {
            if (word[0] == '!') {
                velocity = Int(word.substr(1), where, 1, 127, "a loudness");
                continue;
            }
            const size_t colon = word.rfind(':');
            if (colon == std::string::npos)
                Fail(where, "\"" + word + "\" has no length (write it as note:length)");
            const std::string head = word.substr(0, colon);
            const double len = Length(word.substr(colon + 1), where);
            if (head == "-") {
                // Hold: lengthen every note that ended exactly here in this voice.
                bool held = false;
                for (auto& n : section.written)
                    if (n.voice == voiceIndex &&
                        std::fabs(n.beat + n.length - (start + at)) < kBeatTolerance) {
                        // The note's end moves along with the hold, so holds can follow one
                        // another and cross bar lines: "c4:q -:q -:h" is one note of 4 beats. In a
                        // chord, each note that ends here grows.
                        n.length += len;
                        held = true;
                    }
                if (!held) Fail(where, "'-' holds nothing: no note ends where it starts");
            } else if (head != "r") {
                std::vector<std::string> names;
                // The notes of a chord may be separated by commas or blanks. Blanks need quotes
                // around the word, or Split would cut it apart.
                if (head.front() == '[') {
                    if (head.back() != ']') Fail(where, "unclosed chord \"" + head + "\"");
                    std::istringstream in(head.substr(1, head.size() - 2));
                    std::string n;
                    while (std::getline(in, n, ' ')) {
                        if (n.empty()) continue;
                        std::istringstream more(n);
                        std::string m;
                        while (std::getline(more, m, ',')) names.push_back(m);
                    }
                } else {
                    names.push_back(head);
                }
                for (const auto& n : names)
                    section.written.push_back({start + at, len, Note(n, where), velocity, voiceIndex});
            }
            at += len;
        }
        if (std::fabs(at - barBeats) > kBeatTolerance)
            Fail(where, fmt::format("bar {} of {} has {} beats, the meter wants {}", b + 1, voice.name, at,
                                    barBeats));
        start += barBeats;
    }
    section.beats = std::max(section.beats, start);
}

// The chord-following voices of one chord span.
void Accompany(const Voice& voice, int voiceIndex, const std::vector<int>& chord, double start, double length,
               std::vector<NoteEvent>& out) {
    // Octave 4 gives base 60, the same numbering as MidiNote. For a D major chord the tones are
    // then 62, 66 and 69, while the bass pitch class is placed on the same base by itself.
    const int base = 12 * (voice.octave + 1);
    const int bass = chord[0];
    // The chord above the bass: root and upper notes placed from the voice's octave upwards.
    std::vector<int> tones;
    for (size_t i = 1; i < chord.size(); ++i) tones.push_back(base + chord[i]);
    switch (voice.kind) {
        case VoiceKind::Melody:
            // A melody takes nothing from the chords; its notes come from the written lines.
            return;
        case VoiceKind::Bass:
            out.push_back({start, length, base + bass, voice.velocity, voiceIndex});
            return;
        case VoiceKind::Pad:
            for (int t : tones) out.push_back({start, length, t, voice.velocity, voiceIndex});
            return;
        case VoiceKind::Arpeggio: {
            // A span of 4 beats with a note every 0.5 gives 8 steps. Rounding rather than
            // truncating keeps the last step when a triplet length makes the quotient fall just
            // short of a whole number.
            const int steps = int(std::lround(length / voice.every));
            for (int s = 0; s < steps; ++s) {
                // The pattern starts over with each chord span and repeats when the span has more
                // steps than the pattern. The pair is a copy, so changing shift below leaves the
                // voice's pattern alone.
                auto [index, shift] = voice.steps[size_t(s) % voice.steps.size()];
                // Steps past the chord's size wrap to its notes an octave up.
                const int count = int(tones.size());
                // With a triad, step 5 gives 4 / 3 = 1 octave up and 4 % 3 = 1, the chord's second
                // note.
                shift += (index - 1) / count;
                const int note = tones[size_t((index - 1) % count)] + 12 * shift;
                const double at = start + s * voice.every;
                const bool onBeat = std::fabs(at - std::round(at)) < kBeatTolerance;
                // Each note rings until the span ends, like a harp string left to sound.
                out.push_back({at, start + length - at, note,
                               std::max(1, voice.velocity - (onBeat ? 0 : kOffbeatSoftening)), voiceIndex});
            }
            return;
        }
    }
}

}  // namespace

// Each line is handled by its first word, and order matters: a voice must be declared before its
// notes, a section must be open before chords or notes, and the meter in force when a line is read
// decides its bar length. The form may name sections that come later, because it is checked after
// the last line.
ParsedScore ParseScore(const std::string& text, const std::string& name) {
    ParsedScore parsed;
    Score& score = parsed.score;
    score.name = name;
    Where where{name, 0};
    std::istringstream in(text);
    std::string raw;
    Section* current = nullptr;
    while (std::getline(in, raw)) {
        ++where.line;
        // A comment starts with a '#' that begins a word; the sharp of f#5 does not.
        size_t hash = 0;
        while ((hash = raw.find('#', hash)) != std::string::npos && hash > 0 && raw[hash - 1] != ' ' &&
               raw[hash - 1] != '\t')
            ++hash;
        // If the line has no comment, hash is npos here and substr keeps the whole line.
        const std::string line = raw.substr(0, hash);
        const auto words = Split(line);
        if (words.empty()) continue;
        const std::string& key = words[0];
        if (key == "tempo" && words.size() == 2) {
            score.tempo = Int(words[1], where, 20, 240, "the tempo");
        } else if (key == "meter" && words.size() == 2) {
            const size_t slash = words[1].find('/');
            if (slash == std::string::npos) Fail(where, "a meter is written like 3/4");
            score.meterBeats = Int(words[1].substr(0, slash), where, 1, 16, "the beats of a bar");
            score.meterUnit = Int(words[1].substr(slash + 1), where, 1, 16, "the beat unit");
        } else if (key == "voice" && words.size() >= 2) {
            Voice voice;
            voice.name = words[1];
            for (size_t i = 2; i < words.size(); ++i) {
                const std::string& w = words[i];
                // Advances i, the loop's own counter, so a setting's value is not read as the next
                // setting.
                auto arg = [&]() -> const std::string& {
                    if (i + 1 >= words.size()) Fail(where, "\"" + w + "\" needs a value");
                    return words[++i];
                };
                if (w == "program")
                    voice.program = Int(arg(), where, 0, 127, "a program");
                else if (w == "velocity")
                    voice.velocity = Int(arg(), where, 1, 127, "a velocity");
                else if (w == "pan")
                    voice.pan = Int(arg(), where, 0, 127, "a pan");
                else if (w == "reverb")
                    voice.reverb = Int(arg(), where, 0, 127, "a reverb send");
                else if (w == "chorus")
                    voice.chorus = Int(arg(), where, 0, 127, "a chorus send");
                else if (w == "octave")
                    voice.octave = Int(arg(), where, 0, 8, "an octave");
                else if (w == "every")
                    voice.every = Length(arg(), where);
                else if (w == "arpeggio") {
                    voice.kind = VoiceKind::Arpeggio;
                    voice.steps = Steps(arg(), where);
                } else if (w == "pad")
                    voice.kind = VoiceKind::Pad;
                else if (w == "bass")
                    voice.kind = VoiceKind::Bass;
                else
                    Fail(where, "unknown voice setting \"" + w + "\"");
            }
            for (const auto& v : score.voices)
                if (v.name == voice.name) Fail(where, "voice " + voice.name + " is named twice");
            // A voice of this name could never receive notes, since the chord branch below takes
            // such lines first.
            if (voice.name == "chords") Fail(where, "\"chords\" is the chord line, not a voice");
            score.voices.push_back(voice);
        } else if (key == "section" && words.size() == 2) {
            for (const auto& s : parsed.sections)
                if (s.name == words[1]) Fail(where, "section " + words[1] + " is written twice");
            parsed.sections.push_back({});
            // Must be set again after each push_back, which may move the sections and leave the
            // old pointer dangling.
            current = &parsed.sections.back();
            current->name = words[1];
        } else if (key == "form" && words.size() >= 3) {
            auto& list = words[1] == "body" ? score.body : words[1] == "coda" ? score.coda : score.body;
            if (words[1] != "body" && words[1] != "coda")
                Fail(where, "a form is \"form body ...\" or \"form coda ...\"");
            list.assign(words.begin() + 2, words.end());
        } else if (key == "repeat" && words.size() == 2) {
            score.repeat = Int(words[1], where, 1, 16, "the repeat count");
        } else if (key == "chords") {
            if (!current) Fail(where, "chords outside a section");
            ReadChords(*current, Bars(words, 1), score.barBeats(), where);
        } else {
            // A line that matched no keyword is taken as notes for the voice it names; the
            // position in the list becomes the voice index carried by its notes.
            auto voice = std::find_if(score.voices.begin(), score.voices.end(),
                                      [&](const Voice& v) { return v.name == key; });
            if (voice == score.voices.end()) Fail(where, "unknown line \"" + key + "\"");
            if (!current) Fail(where, "notes outside a section");
            ReadLine(*current, int(voice - score.voices.begin()), *voice, Bars(words, 1), score.barBeats(),
                     where);
        }
    }
    where.line = 0;
    if (score.voices.empty()) Fail(where, "no voices");
    if (score.body.empty()) Fail(where, "no \"form body\"");
    // Perform looks sections up by name without testing for a miss, and relies on this check.
    for (const auto* form : {&score.body, &score.coda})
        for (const auto& s : *form)
            if (std::none_of(parsed.sections.begin(), parsed.sections.end(),
                             [&](const Section& sec) { return sec.name == s; }))
                Fail(where, "the form names section " + s + ", which is not written");
    for (const auto& s : parsed.sections) {
        const double chordBeats = s.chords.empty() ? 0 : s.chordStarts.back() + s.chordLengths.back();
        // The section's length is already the longest of its chords and lines, so this fires when
        // the chords stop before the lines do.
        if (!s.chords.empty() && std::fabs(chordBeats - s.beats) > kBeatTolerance)
            Fail(where, fmt::format("section {}: its chords last {} beats but its lines {}", s.name,
                                    chordBeats, s.beats));
    }
    return parsed;
}

Performance Perform(const ParsedScore& parsed, bool loop) {
    const Score& score = parsed.score;
    auto section = [&](const std::string& name) -> const Section& {
        return *std::find_if(parsed.sections.begin(), parsed.sections.end(),
                             [&](const Section& s) { return s.name == name; });
    };
    std::vector<std::string> order;
    // A loop plays the body twice, whatever the repeat count, and leaves out the coda.
    const int passes = loop ? 2 : score.repeat;
    for (int p = 0; p < passes; ++p) order.insert(order.end(), score.body.begin(), score.body.end());
    if (!loop) order.insert(order.end(), score.coda.begin(), score.coda.end());

    Performance performance;
    // Covers a single pass of the body, so in a loop it is also the beat on which the second pass
    // starts.
    for (const auto& name : score.body) performance.bodyBeats += section(name).beats;
    double at = 0;
    for (const auto& name : order) {
        const Section& s = section(name);
        // Taken by value: a section can occur several times in the order, and its stored notes
        // must stay relative to its own start.
        for (NoteEvent n : s.written) {
            n.beat += at;
            performance.notes.push_back(n);
        }
        for (size_t c = 0; c < s.chords.size(); ++c)
            for (size_t v = 0; v < score.voices.size(); ++v)
                Accompany(score.voices[v], int(v), s.chords[c], at + s.chordStarts[c], s.chordLengths[c],
                          performance.notes);
        at += s.beats;
    }
    performance.totalBeats = at;
    // Within a section the written notes are added before the accompaniment, so the list is not in
    // time order until now. Notes on the same beat keep the order in which they were added.
    std::stable_sort(performance.notes.begin(), performance.notes.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.beat < b.beat; });
    return performance;
}

}  // namespace sound
