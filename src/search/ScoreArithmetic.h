#pragma once
// The arithmetic every score in the search shares. Shares are computed in single precision and
// truncated toward zero, so a score is the same number on every build; sums wrap in 32 bits
// rather than overflow, so an absurd configured weight gives an odd ranking and never undefined
// behaviour.
#include <cmath>
#include <cstdint>
#include <limits>

namespace search_math {

// Truncation toward zero; a value that no 32-bit integer holds (or no number at all) gives the
// lowest integer, as the processor's own conversion does.
inline std::int32_t Truncate(float value) {
    constexpr float kLimit = 2147483648.0f;  // 2^31, exact in single precision
    if (!(value > -kLimit && value < kLimit)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

inline std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t WrappingMultiply(std::int32_t a, std::uint32_t times) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * times);
}

// A tag that begins with the word earns weight x word length / tag length: the weight times the
// length first, then the division, both in single precision.
inline std::int32_t TagPoints(std::int32_t weight, std::size_t wordLength, std::size_t tagLength) {
    float product = static_cast<float>(weight) * static_cast<float>(wordLength);
    return Truncate(product / static_cast<float>(tagLength));
}

}  // namespace search_math
