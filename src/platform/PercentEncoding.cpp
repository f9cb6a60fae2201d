/*
 * Encodes text byte by byte through one shared routine; the two public functions differ only in
 * whether "/" passes unchanged.
 */
#include "platform/PercentEncoding.h"

namespace platform::text {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string Encode(std::string_view text, bool keepSlash) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would index outside kHex.
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) || (keepSlash && c == '/')) {
            out += ch;
        } else {
            out += '%';
            // High half first: byte 0xE9 gives 14 and 9, written "%E9".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    return Encode(text, false);
}

std::string PercentEncodeStorageKey(std::string_view key) {
    return Encode(key, true);
}

}  // namespace platform::text
