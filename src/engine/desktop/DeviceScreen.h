#pragma once
// The screen of the device the game believes it runs on: its size in pixels and its density. The
// window shows this screen, scaled; the game lays itself out for it and for its physical size.
#include <glm/vec2.hpp>

namespace engine {

struct DeviceScreen {
    int width = 2048;
    int height = 1536;
    int dpi = 264;

    // A device whose screen diagonal is below this many inches is a phone.
    static constexpr float kPhoneDiagonalInches = 6.5f;

    static DeviceScreen Tablet() { return {2048, 1536, 264}; }
    static DeviceScreen Phone() { return {1920, 1080, 420}; }

    glm::ivec2 size() const { return {width, height}; }
    // Physical size, from the density.
    float widthInches() const;
    float heightInches() const;
    float diagonalInches() const;
    bool isPhone() const { return diagonalInches() < kPhoneDiagonalInches; }
};

}  // namespace engine
