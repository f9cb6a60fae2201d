/*
 * Builds checking, repair, case mapping, normal forms and character classes for UTF-8 text on
 * utf8proc. Text is decoded by ForEachChar, which turns bad bytes into U+FFFD, and written back by
 * AppendUtf8, which does the same for values that are not characters, so damaged input gives
 * readable output instead of an error. The normal forms repair their input first, and the tests
 * for letters, digits and blanks rest on Category.
 */
#include "platform/Unicode.h"

#include <utf8proc.h>

#include <cstdlib>

namespace platform::text {

namespace {

constexpr char32_t kSharpS = 0xDF;

const auto* Bytes(std::string_view text) {
    return reinterpret_cast<const utf8proc_uint8_t*>(text.data());
}

// Walks the text one character at a time; a bad byte comes out as U+FFFD and is stepped over.
template <class F>
void ForEachChar(std::string_view text, F&& f) {
    const auto* p = Bytes(text);
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t c = 0;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &c);
        if (n <= 0) {
            f(kReplacement);
            // An error code is negative, so the step is set to one byte to keep the loop moving. A
            // cut-off E2 82 therefore gives two U+FFFD, one for each byte.
            n = 1;
        } else {
            f(static_cast<char32_t>(c));
        }
        p += n;
        left -= n;
    }
}

template <class F>
std::string MapChars(std::string_view text, F&& f) {
    std::string out;
    // Only a first guess: a mapped character can take more or fewer bytes than the original.
    out.reserve(text.size());
    ForEachChar(text, [&](char32_t c) { AppendUtf8(out, f(c)); });
    return out;
}

std::string Normalize(std::string_view text, int options) {
    // utf8proc_map fails on invalid UTF-8, so bad bytes are replaced before it runs.
    std::string clean = SanitizeUtf8(text);
    utf8proc_uint8_t* result = nullptr;
    utf8proc_ssize_t n = utf8proc_map(Bytes(clean), static_cast<utf8proc_ssize_t>(clean.size()), &result,
                                      static_cast<utf8proc_option_t>(options));
    // Valid input only fails when memory runs out; the text unchanged is the best answer then.
    if (n < 0) return clean;
    std::string out(reinterpret_cast<char*>(result), static_cast<std::size_t>(n));
    // utf8proc allocates the result with malloc and leaves it to the caller, so it is copied out
    // and then freed.
    std::free(result);
    return out;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    // A surrogate written as three bytes would be text that IsValidUtf8 rejects.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;  // not characters
    utf8proc_uint8_t buffer[4];
    utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buffer);
    out.append(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(n));
}

bool IsValidUtf8(std::string_view text) {
    bool valid = true;
    const auto* p = Bytes(text);
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0 && valid) {
        utf8proc_int32_t c = 0;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &c);
        valid = n > 0;
        p += n;
        left -= n;
    }
    return valid;
}

std::string SanitizeUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    // The mapping changes nothing; the repair happens in ForEachChar while decoding.
    return MapChars(text, [](char32_t c) { return c; });
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    ForEachChar(text, [&](char32_t c) { out.push_back(c); });
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

std::string ToLower(std::string_view text) {
    // One character in, one out: rules that depend on position, such as the final Greek sigma, are
    // not applied.
    return MapChars(text, [](char32_t c) {
        return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
    });
}

std::string ToUpper(std::string_view text) {
    return MapChars(text, [](char32_t c) {
        // Unicode gives "ß" no single upper-case letter (its full mapping is "SS"); this utf8proc
        // answers the rare capital "ẞ", which titles elsewhere never show.
        if (c == kSharpS) return c;
        return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
    });
}

std::string Nfd(std::string_view text) {
    return Normalize(text, UTF8PROC_STABLE | UTF8PROC_DECOMPOSE);
}

std::string Nfc(std::string_view text) {
    return Normalize(text, UTF8PROC_STABLE | UTF8PROC_COMPOSE);
}

std::string RemoveAccents(std::string_view text) {
    std::string stripped;
    // "é" splits into "e" and U+0301, and the mark is dropped. The temporary from Nfd lives until
    // the whole call ends, so the view into it stays valid.
    ForEachChar(Nfd(text), [&](char32_t c) {
        if (Category(c) != CharCategory::NonSpacingMark) AppendUtf8(stripped, c);
    });
    // Joins again what Nfd split but the filter kept, such as Korean syllables.
    return Nfc(stripped);
}

CharCategory Category(char32_t c) {
    // A plain cast, so CharCategory has to use the same numbers as the utf8proc categories.
    return static_cast<CharCategory>(utf8proc_category(static_cast<utf8proc_int32_t>(c)));
}

bool IsLetter(char32_t c) {
    auto k = Category(c);
    // Relies on the letter categories standing next to each other in the enum.
    return k >= CharCategory::UppercaseLetter && k <= CharCategory::OtherLetter;
}

bool IsDigit(char32_t c) {
    return Category(c) == CharCategory::DecimalDigit;
}

bool IsLetterOrDigit(char32_t c) {
    return IsLetter(c) || IsDigit(c);
}

bool IsWhiteSpace(char32_t c) {
    auto k = Category(c);
    if (k == CharCategory::SpaceSeparator || k == CharCategory::LineSeparator ||
        k == CharCategory::ParagraphSeparator) {
        return true;
    }
    // Tab to carriage return and U+0085 are control characters in Unicode, so the category test
    // above misses them.
    return (c >= U'\t' && c <= U'\r') || c == 0x85;
}

}  // namespace platform::text
