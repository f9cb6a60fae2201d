#pragma once
// The LZMA-alone layout of the catalogue document: 5 property bytes (the properties byte and a
// little-endian dictionary size), the uncompressed size as 8 little-endian bytes (all ones when
// unknown, and then the stream ends with a marker), then the LZMA stream. Decoding bounds the
// size the header claims before allocating; encoding uses the publisher's settings (lc 3, lp 0,
// pb 2, a 4 MiB dictionary, 32 fast bytes, the BT4 match finder) and writes the size in the
// header with no end marker, as the catalogue has always been stored.
#include <cstdint>
#include <span>

#include "platform/Bytes.h"
#include "platform/Result.h"

namespace platform {

struct LzmaLimits {
    std::uint64_t maxOutputBytes = 256ull << 20;  // the catalogue is a few megabytes of UTF-16
    std::uint64_t maxMemoryBytes = 256ull << 20;  // the dictionary the header asks for
};

inline constexpr std::size_t kLzmaAloneHeaderBytes = 13;
inline constexpr std::uint32_t kLzmaDictionaryBytes = 4u << 20;

Result<Bytes> DecodeLzmaAlone(std::span<const std::uint8_t> input, const LzmaLimits& limits = {});
Result<Bytes> EncodeLzmaAlone(std::span<const std::uint8_t> input);

}  // namespace platform
