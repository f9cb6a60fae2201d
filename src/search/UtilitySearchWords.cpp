/*
 * Normalises text into search words. GetSearchArray cuts at blanks and commas,
 * GetSearchArrayForRecommendation keeps the tag whole, and both pass their pieces through
 * MakeWord, so a typed word and a tag end up in the same form.
 */
#include "search/UtilitySearchWords.h"

#include "platform/Unicode.h"
#include "platform/Utf16.h"

namespace Utility {

namespace {

constexpr std::size_t kShortestPlural = 4;  // "bus" stays "bus"

// The order matters: StripPlural looks for a lower-case "s", and it must see accents. "Cafés"
// becomes "cafés", "café", "cafe"; with accents removed first, "cafes" would lose "es" and end as
// "caf".
std::string MakeWord(std::string_view piece) {
    return RemoveDiacritics(StripPlural(platform::text::ToLower(piece)));
}

// Both separators are ASCII, so splitting byte by byte cannot cut a multi-byte UTF-8 character.
bool IsSeparator(char c) {
    return c == ' ' || c == ',';
}

}  // namespace

std::string RemoveDiacritics(std::string_view text) {
    return platform::text::RemoveAccents(text);
}

std::string StripPlural(std::string_view lowerCasedWord) {
    // Lengths count 16-bit units, as the titles and tags they are measured against do.
    std::u16string word = platform::text::ToUtf16(lowerCasedWord);
    const std::size_t n = word.size();
    if (n < kShortestPlural || word[n - 1] != u's' || word[n - 2] == u's') return std::string(lowerCasedWord);
    word.resize(word[n - 2] == u'e' ? n - 2 : n - 1);
    return platform::text::FromUtf16(word);
}

std::vector<std::string> GetSearchArray(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i])) ++i;
        std::size_t end = i;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        if (end > i) {
            std::string word = MakeWord(text.substr(i, end - i));
            if (!word.empty()) words.push_back(std::move(word));
        }
        i = end;
    }
    return words;
}

std::vector<std::string> GetSearchArrayForRecommendation(std::string_view tag) {
    std::u32string chars = platform::text::DecodeUtf8(tag);
    std::size_t first = 0;
    std::size_t last = chars.size();
    while (first < last && platform::text::IsWhiteSpace(chars[first])) ++first;
    while (last > first && platform::text::IsWhiteSpace(chars[last - 1])) --last;
    std::string trimmed = platform::text::EncodeUtf8(std::u32string_view(chars).substr(first, last - first));
    // Trimming has to come first, since a trailing blank would hide the plural: "Old Cars " gives
    // "old car".
    return {MakeWord(trimmed)};
}

}  // namespace Utility
