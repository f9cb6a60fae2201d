#pragma once
// Layers (0 to 31) and masks of layers, as ray casts and cameras use them.
#include <cstdint>
#include <initializer_list>

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kUILayer = 5;

constexpr bool isValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

// A set of layers. Out-of-range layers are never members.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask none() { return {}; }
    static constexpr LayerMask all() { return {0xffffffffu}; }
    static constexpr LayerMask of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (int layer : layers)
            if (isValidLayer(layer)) mask.bits |= 1u << layer;
        return mask;
    }

    constexpr bool contains(int layer) const { return isValidLayer(layer) && (bits >> layer & 1u); }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
