#pragma once
// SHA-1, HMAC-SHA1 and Base64 (through OpenSSL): the salted cache hashes of the stored catalogue
// and configuration, and the signature of storage requests.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Bytes.h"
#include "platform/Result.h"

namespace platform {

using Sha1Digest = std::array<std::uint8_t, 20>;

Sha1Digest Sha1(std::string_view data);
// Forty lower-case hex digits, two per byte in byte order.
std::string Sha1Hex(std::string_view data);
Sha1Digest HmacSha1(std::string_view key, std::string_view data);

std::string ToHex(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::span<const std::uint8_t> bytes);
inline std::string Base64Encode(std::string_view text) {
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
// Standard alphabet with "=" padding; anything else (blanks, line breaks, a wrong length) is an
// error rather than a guess.
Result<Bytes> Base64Decode(std::string_view text);

}  // namespace platform
