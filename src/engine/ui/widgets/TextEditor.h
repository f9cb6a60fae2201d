#pragma once
// TextEditor: the text of a one-line input field and the caret in it, with the edits the keyboard
// makes. It holds only valid UTF-8: whatever comes in (typed, pasted, set by the game) is cleaned
// on the way, so a hostile clipboard can neither break the text nor make it several lines.
//
// A character is what the player sees as one (a grapheme: "é" made of e and an accent is one), so
// the limit counts those, backspace takes one away whole and the caret never stands inside one.
// The caret is a byte offset into the text, always on a character boundary.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextEditor {
  public:
    const std::string& text() const { return text_; }
    // Replaces the text (cleaned and cut to the limit) and puts the caret at its end. Answers
    // whether the text changed.
    bool setText(std::string_view text);

    // At most this many characters; 0 means no limit. A lower limit cuts the text at once.
    int characterLimit() const { return limit_; }
    bool setCharacterLimit(int limit);

    std::size_t caret() const { return caret_; }
    // Put on the nearest character boundary at or before `offset`.
    void setCaret(std::size_t offset);
    // The caret as a count of characters from the start.
    int caretCharacter() const;

    // Inserts at the caret as much as the limit leaves room for. Answers whether the text changed.
    bool insert(std::string_view typed);
    bool backspace();
    bool deleteForward();
    void left();
    void right();
    void home() { caret_ = 0; }
    void end() { caret_ = text_.size(); }

    // Characters in `text` (assumed clean, as every text here is).
    static int length(std::string_view text);
    // One `mask` per character of `text`: what a password field shows.
    static std::string masked(std::string_view text, std::string_view mask);
    // Valid UTF-8 on one line: invalid bytes dropped, line breaks and tabs made spaces, other
    // control characters dropped.
    static std::string clean(std::string_view text);
    // The byte offsets at which characters begin, and the text's end.
    static std::vector<std::size_t> boundaries(std::string_view text);

  private:
    // The text cut to at most `limit` characters (none: all of it).
    static std::string_view cut(std::string_view text, int limit);

    std::string text_;
    std::size_t caret_ = 0;
    int limit_ = 0;
};

}  // namespace engine
