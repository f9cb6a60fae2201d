#pragma once
// The desktop window: shows the device's screen scaled and letterboxed, resizable, full screen on
// F11, and reports closing, minimising and restoring as events. Headless, it shows nothing and
// runs the same code: a hidden window on SDL's off-screen driver (OpenGL with no display), or,
// when also `software` or when no video driver starts, a plain surface that needs none at all.
#include <SDL2/SDL.h>

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/desktop/DeviceScreen.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenFit.h"
#include "platform/Result.h"

namespace engine {

struct WindowOptions {
    std::string title = "Tessora";
    DeviceScreen device;
    glm::ivec2 size{0, 0};  // window pixels; 0: the device's shape in most of the display
    bool headless = false;  // nothing shown
    bool software = false;  // SDL's software renderer
    bool vsync = true;
    bool fullScreen = false;
    std::string iconPath;  // a PNG; empty for none
};

enum class WindowEventKind {
    CloseRequested,     // the close button, or the process was asked to end (SIGTERM)
    Minimised,          // the game pauses
    Restored,           // back from minimised: the game resumes
    Resized,            // `size` is the new drawable size
    FullScreenChanged,  // `fullScreen` tells which way
};

struct WindowEvent {
    WindowEventKind kind = WindowEventKind::CloseRequested;
    glm::ivec2 size{0, 0};
    bool fullScreen = false;
};

class DesktopWindow {
  public:
    static platform::Result<std::unique_ptr<DesktopWindow>> Open(const WindowOptions& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Takes every pending SDL event: window events come back as WindowEvents (and F11 is handled
    // here); everything else (keys, mouse, touch) goes to `other`, for the input layer.
    std::vector<WindowEvent> pump(const std::function<void(const SDL_Event&)>& other = {});

    void setFullScreen(bool on);
    bool fullScreen() const { return fullScreen_; }
    bool minimised() const { return minimised_; }
    // Window pixels. A headless surface is made anew at the new size.
    void resize(glm::ivec2 size);
    platform::Status setIcon(const std::string& pngPath);

    Renderer& renderer() { return *renderer_; }
    const DeviceScreen& device() const { return device_; }
    // Device pixels to window pixels and back: what the mouse and fingers go through.
    ScreenFit fit() const { return renderer_->fit(); }
    glm::ivec2 size() const { return renderer_->outputSize(); }
    // A mouse position (window coordinates, which on a high-density display are not pixels) and
    // a finger position (0 to 1 across the window) in device pixels.
    glm::vec2 pointerToDevice(glm::vec2 windowPoint) const;
    glm::vec2 fingerToDevice(glm::vec2 normalised) const;
    bool headless() const { return headless_; }
    // The SDL window; none for a headless surface.
    SDL_Window* sdl() const { return window_; }

  private:
    DesktopWindow() = default;
    void handle(const SDL_Event& event, std::vector<WindowEvent>& out,
                const std::function<void(const SDL_Event&)>& other);

    DeviceScreen device_;
    bool headless_ = false;
    bool fullScreen_ = false;
    bool minimised_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless software target
    bool eventsUp_ = false;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
