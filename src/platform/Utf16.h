#pragma once
// UTF-8 <-> UTF-16. The catalogue document travels as UTF-16 little-endian without a byte-order
// mark, two bytes per code unit; the search compares 16-bit characters. Bad sequences are
// replaced, not refused: an unpaired surrogate or a malformed UTF-8 byte becomes U+FFFD, so one
// damaged title never loses the whole catalogue. Only an odd number of bytes, which cannot be
// UTF-16 at all, is an error.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Bytes.h"
#include "platform/Result.h"

namespace platform::text {

std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view utf16);

// The text's code units, low byte first, no byte-order mark: n units are 2n bytes.
Bytes EncodeUtf16Le(std::string_view utf8);
// A byte-order mark at the front is kept as the character U+FEFF: the bytes are taken as they are.
Result<std::string> DecodeUtf16Le(std::span<const std::uint8_t> bytes);

}  // namespace platform::text
