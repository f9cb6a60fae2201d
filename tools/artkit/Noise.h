#pragma once
// Smooth noise for procedural surfaces: gradient noise on a seeded lattice, its fractal sum, and
// cell noise for grains and chips. Values are deterministic for a seed.
#include <array>
#include <cstdint>

namespace artkit {

class Noise {
  public:
    explicit Noise(uint64_t seed);
    // Gradient noise, roughly in [-1, 1], smooth, zero at lattice points.
    double Gradient(double x, double y) const;
    // Fractal sum of octaves, each at `lacunarity` times the frequency and `gain` times the weight
    // of the one before; normalised to roughly [-1, 1].
    double Fractal(double x, double y, int octaves, double lacunarity = 2.0, double gain = 0.5) const;
    // Distances to the nearest and second-nearest feature point of a jittered unit grid, and a
    // value in [0, 1) that identifies the nearest cell.
    struct Cells {
        double nearest;
        double second;
        double id;
    };
    Cells Cellular(double x, double y) const;

  private:
    std::array<uint16_t, 512> perm_{};
    uint64_t seed_;
};

}  // namespace artkit
