#include "engine/core/Random.h"

namespace engine {

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
}

float Random::range(float min, float max) {
    if (!(max > min)) return min;
    // uniform_real_distribution is half-open; the closed range is what callers are promised,
    // and the end itself is as likely as any other float.
    float v = std::uniform_real_distribution<float>(min, max)(engine_);
    return v > max ? max : v;
}

}  // namespace engine
