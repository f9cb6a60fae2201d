#pragma once
// Where the device's screen lies in the window. The renderer owns this: it draws the device
// screen scaled and letterboxed, and hands the same placement to input so that a finger lands
// on the device pixel under it.
#include <glm/vec2.hpp>

namespace engine {

struct WindowMapping {
    // Window units per device pixel. Window units are those of SDL's mouse events.
    float scale = 1;
    // Window position of the device screen's top-left corner.
    glm::vec2 offset{0, 0};
    // The window's size in window units; touch events arrive as fractions of it.
    glm::vec2 windowSize{0, 0};
    // The device screen in device pixels.
    glm::vec2 deviceSize{0, 0};

    glm::vec2 ToDevice(glm::vec2 window) const { return (window - offset) / scale; }

    // Whether a device point lies on the device screen rather than in the letterbox.
    bool OnScreen(glm::vec2 device) const {
        return device.x >= 0 && device.y >= 0 && device.x < deviceSize.x && device.y < deviceSize.y;
    }
};

}  // namespace engine
