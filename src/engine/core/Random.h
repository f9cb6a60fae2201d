#pragma once
// The run's random source. Seeded once by the World, so a run with the same seed repeats.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    // A whole number in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    // A number in [min, max]; min when max <= min.
    float range(float min, float max);
    // A number in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine
