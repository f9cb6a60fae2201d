#pragma once
// The device's screen as the scene sees it: its size in device pixels and its density. Cameras
// and root canvases lay themselves out for it; the window or the driver sets it on the World.
namespace engine {

struct ScreenInfo {
    int width = 2048;
    int height = 1536;
    float dpi = 264;

    float aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    bool operator==(const ScreenInfo&) const = default;
};

}  // namespace engine
