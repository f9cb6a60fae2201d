/*
 * Wraps OpenSSL's one-call digest, HMAC and Base64 functions behind views and values. Hashed data
 * may hold zero bytes, because its length is passed along with the pointer. Decoding checks the
 * text before OpenSSL sees it and reports bad input as a Corrupt error.
 */
#include "platform/Hash.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace platform {

namespace {

const unsigned char* Raw(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

Sha1Digest Sha1(std::string_view data) {
    Sha1Digest digest{};
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha1(), nullptr);
    return digest;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

std::string Sha1Hex(std::string_view data) {
    return ToHex(Sha1(data));
}

Sha1Digest HmacSha1(std::string_view key, std::string_view data) {
    Sha1Digest digest{};
    unsigned int size = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), Raw(data), data.size(), digest.data(), &size);
    return digest;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Each started group of three bytes takes four characters, so 4 bytes need 8. EVP_EncodeBlock
    // also writes a closing zero, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

Result<Bytes> Base64Decode(std::string_view text) {
    auto bad = [&](const char* why) {
        return MakeError(ErrorKind::Corrupt, std::string("not Base64 (") + why + ")");
    };
    if (text.size() % 4 != 0) return bad("the length is not a multiple of four");
    // For "QQ==" the padding is 2: OpenSSL reports three bytes, and only the first, "A", is kept.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        // OpenSSL trims leading blanks by itself, so this check is what makes them an error. It
        // also refuses "=" anywhere before the final padding.
        if (!IsBase64Char(text[i])) return bad("a character outside the alphabet");
    }
    Bytes out(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), Raw(text), static_cast<int>(text.size()));
    if (n < 0) return bad("damaged");
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

}  // namespace platform
