#pragma once
// The seed of the game's cut. Changing it gives every board new knobs; the masks, the review
// sheets and the tests all read it from here.
#include <cstdint>

namespace masks {

inline constexpr uint64_t kCutSeed = 0x7E5507A2024ull;

}  // namespace masks
