/*
 * Shows the game in an SDL window, or draws it into a plain surface when there is no display to
 * use, and turns SDL events into the few window events the game cares about. Open sets either
 * window_ or surface_, together with a renderer that draws into it, and the other methods branch
 * on which one is there. pump drains the event queue through handle, which deals with quitting,
 * F11 and this window's own events and passes the rest to the caller. Pointer and finger positions
 * are scaled to output pixels and then mapped by fit() to device coordinates.
 */
#include "engine/desktop/DesktopWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/desktop/VideoSystem.h"
#include "engine/render/Texture.h"
#include "platform/Log.h"

namespace engine {

using platform::ErrorKind;
using platform::MakeError;
using platform::Result;
using platform::Status;

namespace {

// A new window takes this much of the display, in the device's proportions.
constexpr float kDisplayShare = 0.85f;

// The smaller of the two ratios keeps the whole device in view. A 1080x2160 device on a usable
// area of 1920x1040 gives 1.51 across and 0.409 down, so the window is 442x884. Headless keeps the
// device's own size, and an unknown display gets half of it.
glm::ivec2 DefaultWindowSize(const DeviceScreen& device, bool headless) {
    if (headless) return device.size();
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return device.size() / 2;
    }
    const float scale =
        std::min(kDisplayShare * usable.w / device.width, kDisplayShare * usable.h / device.height);
    return {std::max(1, static_cast<int>(std::lround(device.width * scale))),
            std::max(1, static_cast<int>(std::lround(device.height * scale)))};
}

}  // namespace

// Every early return drops w, whose destructor frees whatever was made up to then, so each
// resource is stored in w as soon as it exists.
Result<std::unique_ptr<DesktopWindow>> DesktopWindow::Open(const WindowOptions& options) {
    using R = Result<std::unique_ptr<DesktopWindow>>;
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->device_ = options.device;
    w->headless_ = options.headless;
    bool surfaceOnly = options.headless && options.software;
    if (!surfaceOnly) {
        const Status video = StartVideo(options.headless);
        // A player needs a visible window, so the error is returned; a headless run can go on
        // without video.
        if (!video && !options.headless) return video.error();
        if (!video) {
            // Headless with no video driver at all: the surface form draws the same frames.
            spdlog::warn("{}; drawing into a surface instead", video.message());
            surfaceOnly = true;
        }
    }
    if (surfaceOnly) {
        // With no video running, the event queue that pump reads has to be started by itself.
        // eventsUp_ is set only after success, so the destructor gives back exactly what was
        // taken.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            return MakeError(ErrorKind::Io, std::string("cannot start SDL events: ") + SDL_GetError());
        }
        w->eventsUp_ = true;
        // Both sides must be positive; a size of 800x0 is ignored as a whole.
        const glm::ivec2 size =
            options.size.x > 0 && options.size.y > 0 ? options.size : options.device.size();
        w->surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
        if (!w->surface_)
            return MakeError(ErrorKind::Io, std::string("cannot make a surface: ") + SDL_GetError());
        auto made = Renderer::ForSurface(w->surface_, options.device.size());
        if (!made) return made.error();
        w->renderer_ = std::move(*made);
        return R(std::move(w));
    }

    const glm::ivec2 size = options.size.x > 0 && options.size.y > 0
                                ? options.size
                                : DefaultWindowSize(options.device, options.headless);
    // With high DPI allowed, a window may have more pixels than points; pointerToDevice makes up
    // for the difference.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.x, size.y, flags);
    if (!w->window_) return MakeError(ErrorKind::Io, std::string("cannot open a window: ") + SDL_GetError());
    w->fullScreen_ = options.fullScreen;
    auto made = Renderer::ForWindow(w->window_, options.device.size(), options.vsync, options.software);
    if (!made) return made.error();
    w->renderer_ = std::move(*made);
    if (!options.iconPath.empty()) {
        // A missing icon is no reason not to play.
        if (Status icon = w->setIcon(options.iconPath); !icon)
            spdlog::warn("window icon: {}", icon.message());
    }
    return R(std::move(w));
}

// Members that were never set are null or false and are skipped, so this also cleans up after a
// failed Open.
DesktopWindow::~DesktopWindow() {
    renderer_.reset();  // its textures belong to the window's renderer
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (eventsUp_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

Status DesktopWindow::setIcon(const std::string& pngPath) {
    // Loaded before the window check, so a bad path is reported in the surface form too.
    auto picture = Texture::Load(pngPath);
    if (!picture) return picture.error();
    if (!window_) return {};  // a headless surface has no title bar to show it in
    const Texture& t = **picture;
    // The surface borrows the texture's pixels instead of copying them, so picture must outlive
    // icon. A row is four bytes a pixel: 128 bytes for a 32 pixel wide icon.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(t.pixels().data()), t.width(), t.height(), 32,
                                           t.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return MakeError(ErrorKind::Io, pngPath + ": " + SDL_GetError());
    SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
    return {};
}

// If SDL refuses, fullScreen_ keeps its old value. Without a window only the flag changes.
void DesktopWindow::setFullScreen(bool on) {
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        spdlog::warn("cannot switch full screen {}: {}", on ? "on" : "off", SDL_GetError());
        return;
    }
    fullScreen_ = on;
    renderer_->invalidate();
}

// In a window the redraw and the Resized event follow later, when pump reads SDL's size change.
// The surface form swaps at once and reports no event.
void DesktopWindow::resize(glm::ivec2 size) {
    size = glm::clamp(size, glm::ivec2(1), glm::ivec2(Texture::kMaxSide));
    if (window_) {
        SDL_SetWindowSize(window_, size.x, size.y);
        return;
    }
    SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!next) {
        spdlog::error("cannot make a {}x{} surface: {}", size.x, size.y, SDL_GetError());
        return;
    }
    // The new surface and renderer are both ready before the old ones are touched, so a failure
    // leaves the old picture working.
    auto made = Renderer::ForSurface(next, device_.size());
    if (!made) {
        spdlog::error("{}", made.message());
        SDL_FreeSurface(next);
        return;
    }
    // The old renderer goes before the surface it draws into is freed.
    renderer_ = std::move(*made);
    SDL_FreeSurface(surface_);
    surface_ = next;
}

// Window positions come in points, the fit works in pixels. In a 400x800 point window of 800x1600
// pixels, (100, 200) becomes (200, 400) before the fit. Without a window, or with a size of zero,
// the ratio is 1.
glm::vec2 DesktopWindow::pointerToDevice(glm::vec2 windowPoint) const {
    const glm::vec2 pixels(size());
    glm::vec2 points = pixels;
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w > 0 && h > 0) points = glm::vec2(w, h);
    }
    return fit().toDevice(windowPoint * pixels / points);
}

// Finger positions run from 0 to 1 across the window: (0.5, 0.5) of 800x1600 pixels is (400, 800).
glm::vec2 DesktopWindow::fingerToDevice(glm::vec2 normalised) const {
    return fit().toDevice(normalised * glm::vec2(size()));
}

// Empties the queue in one call and returns the events in the order they came. other is called
// during the drain, so it runs before the caller sees the returned list.
std::vector<WindowEvent> DesktopWindow::pump(const std::function<void(const SDL_Event&)>& other) {
    std::vector<WindowEvent> out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, out, other);
    return out;
}

void DesktopWindow::handle(const SDL_Event& event, std::vector<WindowEvent>& out,
                           const std::function<void(const SDL_Event&)>& other) {
    // SDL numbers windows from 1, so 0 matches none in the surface form.
    const Uint32 ours = window_ ? SDL_GetWindowID(window_) : 0;
    if (event.type == SDL_QUIT) {
        out.push_back({WindowEventKind::CloseRequested});
        return;
    }
    // Key repeats are left out, or holding F11 would flip the mode again and again. The event
    // carries fullScreen_ as it is after the attempt, so a refused switch reports the old mode.
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
        setFullScreen(!fullScreen_);
        out.push_back({WindowEventKind::FullScreenChanged, size(), fullScreen_});
        return;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != ours) {
        if (other) other(event);
        return;
    }
    switch (event.window.event) {
        // SDL also sends SDL_QUIT when the last window closes, so one click can give two
        // CloseRequested events.
        case SDL_WINDOWEVENT_CLOSE:
            out.push_back({WindowEventKind::CloseRequested});
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // minimised_ pairs the events: one Minimised, then one Restored, however often SDL
            // repeats itself.
            if (!minimised_) out.push_back({WindowEventKind::Minimised});
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Un-maximising also "restores"; only coming back from minimised resumes the game.
            if (minimised_) out.push_back({WindowEventKind::Restored});
            minimised_ = false;
            renderer_->invalidate();
            break;
        // Sent for sizes set by the program as well as by the user, so resize() is reported here
        // too.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            renderer_->invalidate();
            out.push_back({WindowEventKind::Resized, size(), fullScreen_});
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            renderer_->invalidate();
            break;
        default:
            if (other) other(event);
            break;
    }
}

}  // namespace engine
