#pragma once
// Seeded chance for the art tools: the same seed gives the same numbers on every machine and
// compiler, which the standard distributions do not promise. Every drawing takes its own stream,
// so one picture never shifts when another changes.
#include <cstdint>
#include <initializer_list>

namespace artkit {

// Mixes a list of values into one 64-bit key (SplitMix64 finaliser over each in turn).
uint64_t Hash(std::initializer_list<uint64_t> values);

class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // Uniform in [0, 1), 53 bits.
    double Unit();
    double Uniform(double low, double high) { return low + (high - low) * Unit(); }
    // Uniform whole number in [low, high].
    int Between(int low, int high);
    bool Chance(double probability) { return Unit() < probability; }

  private:
    uint64_t state_;
};

}  // namespace artkit
