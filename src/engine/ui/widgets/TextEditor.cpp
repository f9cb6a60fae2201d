/*
 * Edits one line of UTF-8 text in whole graphemes. Incoming text passes through clean() before it
 * reaches text_, and boundaries() then gives the byte offsets on which the caret, the limit and
 * the deletions work. That list is not kept: each operation that needs it scans the text again, so
 * nothing has to be brought up to date after an edit.
 */
#include "engine/ui/widgets/TextEditor.h"

#include <utf8proc.h>

#include <algorithm>

namespace engine {
namespace {

const utf8proc_uint8_t* bytes(std::string_view s) {
    return reinterpret_cast<const utf8proc_uint8_t*>(s.data());
}

}  // namespace

std::string TextEditor::clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n =
            utf8proc_iterate(bytes(text) + i, static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
        if (n <= 0) {  // not UTF-8: skip the byte and look again from the next one
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(n);
        // These must be caught before the category test below, which would drop tabs and line
        // breaks instead of leaving a space. A "\r\n" pair becomes two spaces.
        if (cp == '\n' || cp == '\r' || cp == '\t' || cp == 0x2028 || cp == 0x2029) {
            out += ' ';
            continue;
        }
        utf8proc_category_t category = utf8proc_category(cp);
        if (category == UTF8PROC_CATEGORY_CC) continue;
        // No code point takes more than four bytes in UTF-8.
        utf8proc_uint8_t encoded[4];
        utf8proc_ssize_t len = utf8proc_encode_char(cp, encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(len));
    }
    return out;
}

std::vector<std::size_t> TextEditor::boundaries(std::string_view text) {
    // Starting with 0 makes empty text give {0}, hence a length of 0. An "e", a two-byte combining
    // accent and an "x" give {0, 3, 4}: two characters in four bytes.
    std::vector<std::size_t> out{0};
    // Carried from pair to pair, because some breaks depend on more than two neighbours, as in
    // flags made of paired regional indicators.
    utf8proc_int32_t state = 0;
    utf8proc_int32_t previous = -1;
    std::size_t i = 0;
    while (i < text.size()) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n =
            utf8proc_iterate(bytes(text) + i, static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
        if (n <= 0) {
            n = 1;  // not expected in clean text; a stray byte counts as a character of its own
            cp = -1;
        }
        if (previous >= 0 && cp >= 0 && utf8proc_grapheme_break_stateful(previous, cp, &state))
            out.push_back(i);
        else if (previous >= 0 && cp < 0)
            out.push_back(i);
        previous = cp;
        i += static_cast<std::size_t>(n);
    }
    if (!text.empty()) out.push_back(text.size());
    return out;
}

int TextEditor::length(std::string_view text) {
    return static_cast<int>(boundaries(text).size()) - 1;
}

std::string TextEditor::masked(std::string_view text, std::string_view mask) {
    std::string out;
    for (int i = 0, n = length(text); i < n; ++i) out += mask;
    return out;
}

std::string_view TextEditor::cut(std::string_view text, int limit) {
    if (limit <= 0) return text;
    std::vector<std::size_t> b = boundaries(text);
    if (static_cast<int>(b.size()) - 1 <= limit) return text;
    // The entry at index limit is where the first character too many begins, so the cut never
    // splits one.
    return text.substr(0, b[static_cast<std::size_t>(limit)]);
}

bool TextEditor::setText(std::string_view text) {
    // cut() returns a view into the temporary made by clean(), so it is copied into next within
    // the same statement.
    std::string next(cut(clean(text), limit_));
    // The caret goes to the end even when the text proves unchanged and the answer is false.
    caret_ = next.size();
    if (next == text_) return false;
    text_ = std::move(next);
    return true;
}

bool TextEditor::setCharacterLimit(int limit) {
    limit_ = std::max(0, limit);
    std::string_view kept = cut(text_, limit_);
    if (kept.size() == text_.size()) return false;
    text_.resize(kept.size());
    caret_ = std::min(caret_, text_.size());
    return true;
}

void TextEditor::setCaret(std::size_t offset) {
    std::vector<std::size_t> b = boundaries(text_);
    auto it = std::upper_bound(b.begin(), b.end(), offset);
    // The first boundary past the offset is found, then one step back is taken. With {0, 3, 4},
    // offset 2 gives 0, 3 gives 3 and 99 gives 4.
    caret_ = it == b.begin() ? 0 : *std::prev(it);
}

int TextEditor::caretCharacter() const {
    std::vector<std::size_t> b = boundaries(text_);
    return static_cast<int>(std::lower_bound(b.begin(), b.end(), caret_) - b.begin());
}

bool TextEditor::insert(std::string_view typed) {
    std::string in = clean(typed);
    if (in.empty()) return false;
    if (limit_ > 0) {
        int room = limit_ - length(text_);
        if (room <= 0) return false;
        in.resize(cut(in, room).size());
    }
    // The characters at the seam may join into one (an accent typed after its letter); the caret
    // then stands after the joined character, at the end of what was typed.
    text_.insert(caret_, in);
    caret_ += in.size();
    // Counted again, because characters on both sides of the insertion may group differently now.
    // Any excess is taken from the end of the whole text, not from what was typed.
    if (limit_ > 0 && length(text_) > limit_) {
        text_.resize(cut(text_, limit_).size());
        caret_ = std::min(caret_, text_.size());
    }
    setCaret(caret_);
    return true;
}

bool TextEditor::backspace() {
    if (caret_ == 0) return false;
    std::size_t from = caret_;
    // left() finds where the previous character starts, so the bytes between there and the old
    // caret are exactly that character.
    left();
    text_.erase(caret_, from - caret_);
    return true;
}

bool TextEditor::deleteForward() {
    if (caret_ >= text_.size()) return false;
    std::size_t from = caret_;
    right();
    text_.erase(from, caret_ - from);
    // right() was used only to find the end of the character; the caret belongs where it stood.
    caret_ = from;
    return true;
}

void TextEditor::left() {
    std::vector<std::size_t> b = boundaries(text_);
    auto it = std::lower_bound(b.begin(), b.end(), caret_);
    caret_ = it == b.begin() ? 0 : *std::prev(it);
}

void TextEditor::right() {
    std::vector<std::size_t> b = boundaries(text_);
    auto it = std::upper_bound(b.begin(), b.end(), caret_);
    caret_ = it == b.end() ? text_.size() : *it;
}

}  // namespace engine
