#include "platform/Utf16.h"

#include "platform/Unicode.h"

namespace platform::text {

namespace {

constexpr char32_t kHighFirst = 0xD800, kLowFirst = 0xDC00, kLowLast = 0xDFFF, kSupplementary = 0x10000;

bool IsHigh(char16_t u) {
    return u >= kHighFirst && u < kLowFirst;
}
bool IsLow(char16_t u) {
    return u >= kLowFirst && u <= kLowLast;
}

template <class Unit>
std::string Decode(std::size_t units, Unit unitAt) {
    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        char16_t u = unitAt(i);
        char32_t c = u;
        if (IsHigh(u) && i + 1 < units && IsLow(unitAt(i + 1))) {
            c = kSupplementary + ((static_cast<char32_t>(u) - kHighFirst) << 10) +
                (unitAt(i + 1) - kLowFirst);
            ++i;
        } else if (IsHigh(u) || IsLow(u)) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c >= kSupplementary) {
            c -= kSupplementary;
            out.push_back(static_cast<char16_t>(kHighFirst + (c >> 10)));
            out.push_back(static_cast<char16_t>(kLowFirst + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string FromUtf16(std::u16string_view utf16) {
    return Decode(utf16.size(), [&](std::size_t i) { return utf16[i]; });
}

Bytes EncodeUtf16Le(std::string_view utf8) {
    std::u16string units = ToUtf16(utf8);
    Bytes out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return out;
}

Result<std::string> DecodeUtf16Le(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % 2 != 0) {
        return MakeError(ErrorKind::Corrupt, "UTF-16 text of " + std::to_string(bytes.size()) +
                                                 " bytes: an odd count cannot be UTF-16");
    }
    return Decode(bytes.size() / 2, [&](std::size_t i) {
        return static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    });
}

}  // namespace platform::text
