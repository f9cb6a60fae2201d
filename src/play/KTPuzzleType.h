#pragma once
// The difficulties and the puzzle variants. A picture is played in 20 variants: five piece counts,
// rotation on ("r") or off ("s"), clock on ("t") or off ("nt"); the letters name the variant's
// board snapshot file.
#include <array>
#include <optional>
#include <string_view>

namespace play {

enum class KTPuzzleType : int { x42 = 0, x72 = 1, x143 = 2, x288 = 3, x550 = 4 };

inline constexpr int NUMBER_OF_PUZZLE_TYPES = 5;
inline constexpr std::array<int, NUMBER_OF_PUZZLE_TYPES> kPieceCounts = {42, 72, 143, 288, 550};

inline constexpr bool IsPuzzleType(int value) {
    return value >= 0 && value < NUMBER_OF_PUZZLE_TYPES;
}
inline constexpr int PieceCountOf(KTPuzzleType type) {
    return IsPuzzleType(static_cast<int>(type)) ? kPieceCounts[static_cast<std::size_t>(type)] : 0;
}
// "x42" to "x550"; empty for a value outside the five.
std::string_view NameOf(KTPuzzleType type);
// A difficulty written as its decimal value ("0" to "4") or its name ("x42" to "x550").
std::optional<KTPuzzleType> ParsePuzzleType(std::string_view text);

struct PuzzleVariant {
    KTPuzzleType type = KTPuzzleType::x42;
    bool rotationEnabled = false;
    bool timerEnabled = false;
};

inline constexpr std::string_view RotationLetter(bool rotationEnabled) {
    return rotationEnabled ? "r" : "s";
}
inline constexpr std::string_view TimerLetters(bool timerEnabled) {
    return timerEnabled ? "t" : "nt";
}

}  // namespace play
