#include "engine/render/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenFit ScreenFit::Make(glm::ivec2 deviceSize, glm::ivec2 windowSize) {
    ScreenFit f;
    f.device = glm::vec2(std::max(deviceSize.x, 1), std::max(deviceSize.y, 1));
    f.window = glm::vec2(std::max(windowSize.x, 1), std::max(windowSize.y, 1));
    f.scale = std::min(f.window.x / f.device.x, f.window.y / f.device.y);
    // Whole-pixel offsets keep edges and glyphs on the pixel grid instead of half across two.
    f.offset = glm::vec2(std::floor((f.window.x - f.device.x * f.scale) / 2.0f),
                         std::floor((f.window.y - f.device.y * f.scale) / 2.0f));
    return f;
}

bool ScreenFit::onScreen(glm::vec2 windowPoint) const {
    const glm::vec2 d = toDevice(windowPoint);
    return d.x >= 0 && d.y >= 0 && d.x < device.x && d.y < device.y;
}

}  // namespace engine
