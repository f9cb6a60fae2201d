#pragma once
// Where the device's screen lies in the window: scaled to fit, proportions kept, centred, with
// bars on the two sides it does not fill. The renderer draws through it and the input layer
// turns mouse and touch positions back through it.
#include <glm/vec2.hpp>

namespace engine {

struct ScreenFit {
    glm::vec2 device{1, 1};  // the device's screen, device pixels
    glm::vec2 window{1, 1};  // the window's drawable, window pixels
    float scale = 1;         // window pixels per device pixel
    glm::vec2 offset{0, 0};  // window position of the device's top left, whole pixels

    static ScreenFit Make(glm::ivec2 deviceSize, glm::ivec2 windowSize);

    glm::vec2 toWindow(glm::vec2 devicePoint) const { return devicePoint * scale + offset; }
    glm::vec2 toDevice(glm::vec2 windowPoint) const { return (windowPoint - offset) / scale; }
    // Whether a window point falls on the device's screen rather than on a bar.
    bool onScreen(glm::vec2 windowPoint) const;
};

}  // namespace engine
