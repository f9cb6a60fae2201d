#pragma once
// The difficulty of a puzzle: one of five piece counts, numbered 0 to 4 as they are stored.
#include <array>
#include <string_view>

enum class KTPuzzleType { x42 = 0, x72 = 1, x143 = 2, x288 = 3, x550 = 4 };

inline constexpr std::array<int, 5> kPieceCounts = {42, 72, 143, 288, 550};

// "x42" and so on: the name the analytics events carry.
inline std::string_view PuzzleTypeName(KTPuzzleType type) {
    constexpr std::array<std::string_view, 5> names = {"x42", "x72", "x143", "x288", "x550"};
    auto i = static_cast<std::size_t>(type);
    return i < names.size() ? names[i] : std::string_view();
}

inline int PieceCount(KTPuzzleType type) {
    auto i = static_cast<std::size_t>(type);
    return i < kPieceCounts.size() ? kPieceCounts[i] : 0;
}
