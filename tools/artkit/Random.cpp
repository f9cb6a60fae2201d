/*
 * Steps a 64-bit counter by a fixed odd constant and scrambles it for each output; Hash chains its
 * values through the same scrambler, so their order matters.
 */
#include "artkit/Random.h"

namespace artkit {

namespace {

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

uint64_t Hash(std::initializer_list<uint64_t> values) {
    uint64_t h = kGolden;
    for (uint64_t v : values) h = Mix(h + kGolden + v);
    return h;
}

uint64_t Rng::Next() {
    state_ += kGolden;
    return Mix(state_);
}

double Rng::Unit() {
    // Keeps the top 53 bits, which a double holds exactly, so the result never rounds up to 1.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

int Rng::Between(int low, int high) {
    // Needs low <= high; 0 to 5 gives a span of 6 and remainders 0 to 5.
    const uint64_t span = static_cast<uint64_t>(high - low) + 1;
    return low + static_cast<int>(Next() % span);
}

}  // namespace artkit
