#include "devtools/TagText.h"

#include "platform/Unicode.h"

namespace devtools {

std::string RemoveDiacritics(std::string_view text) {
    return platform::text::RemoveAccents(text);
}

std::string CleanTag(std::string_view tag) {
    std::u32string chars = platform::text::DecodeUtf8(tag);
    std::size_t begin = 0;
    std::size_t end = chars.size();
    while (begin < end && platform::text::IsWhiteSpace(chars[begin])) ++begin;
    while (end > begin && platform::text::IsWhiteSpace(chars[end - 1])) --end;
    return RemoveDiacritics(
        platform::text::EncodeUtf8(std::u32string_view(chars).substr(begin, end - begin)));
}

}  // namespace devtools
