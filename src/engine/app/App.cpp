#include "engine/app/App.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/app/FrameInput.h"
#include "engine/app/GestureInput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "engine/draw/SceneDrawer.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/events/EventSystem.h"
#include "platform/Log.h"

namespace engine {

using platform::ErrorKind;
using platform::MakeError;
using platform::Result;
using platform::Status;

namespace {

// The engine's own object: a root of the scene that survives loads, made before anything of the
// game so that its components come first in every frame.
constexpr const char* kEngineObjectName = "Engine";

// How long the loop sleeps between looks at the window while minimised.
constexpr int kMinimisedWaitMs = 100;

}  // namespace

App::App(AppConfig config) : config_(std::move(config)) {}

Result<std::unique_ptr<App>> App::Open(AppConfig config) {
    using R = Result<std::unique_ptr<App>>;
    std::unique_ptr<App> app(new App(std::move(config)));
    WindowOptions window;
    window.title = app->config_.title;
    window.device = app->config_.device;
    window.size = app->config_.windowSize;
    window.headless = app->config_.headless;
    window.software = app->config_.software;
    window.fullScreen = app->config_.fullScreen;
    // A headless run paces itself by the clock it is handed; waiting for the display would only
    // slow tests down.
    window.vsync = !app->config_.headless;
    auto opened = DesktopWindow::Open(window);
    if (!opened) return opened.error();
    app->window_ = std::move(*opened);
    app->input_ = std::make_unique<InputQueue>();
    app->mixer_ = std::make_unique<Mixer>(app->config_.audioDriver);
    app->drawer_ = std::make_unique<SceneDrawer>();
    app->updateMapping();
    app->startRun();
    return R(std::move(app));
}

App::~App() {
    endRun();
}

void App::startRun() {
    paused_ = false;
    quit_ = false;
    world_ = std::make_unique<World>(config_.seed);
    const DeviceScreen& d = config_.device;
    world_->setScreen(ScreenInfo{d.width, d.height, static_cast<float>(d.dpi)});

    Object& engineObject = world_->createObject(kEngineObjectName);
    engineObject.dontDestroyOnLoad();
    // Frame input first: its update hands the frame's input on before anyone else updates.
    engineObject.add<FrameInput>(*input_);
    engineObject.add<GestureInput>(GestureThresholds::ForDpi(static_cast<float>(d.dpi)));
    engineObject.add<EventSystem>();
    engineObject.add<AudioSystem>(mixer_.get());

    if (config_.setup) config_.setup(*world_);
    drawer_->invalidate();
    // As on a device: the game hears of the foreground once, after its first scene has woken.
    spdlog::info("resumed");
    world_->app().pause(false);
}

void App::endRun() {
    // Every scene goes, and with it every voice and subscription of the run.
    world_.reset();
}

void App::restart() {
    endRun();
    startRun();
}

void App::pause() {
    if (paused_ || !world_) return;
    paused_ = true;
    spdlog::info("paused");
    world_->app().pause(true);
}

void App::resume() {
    if (!paused_ || !world_) return;
    paused_ = false;
    spdlog::info("resumed");
    world_->app().pause(false);
}

void App::quit() {
    if (quit_ || !world_) return;
    pause();
    quit_ = true;
    spdlog::info("quitting");
    world_->app().quit();
}

void App::updateMapping() {
    // Mouse positions come in window units, which on a dense display are not pixels.
    const glm::vec2 pixels(window_->size());
    glm::vec2 units = pixels;
    if (SDL_Window* w = window_->sdl()) {
        int width = 0, height = 0;
        SDL_GetWindowSize(w, &width, &height);
        if (width > 0 && height > 0) units = glm::vec2(width, height);
    }
    const glm::vec2 perPixel = pixels.x > 0 && pixels.y > 0 ? units / pixels : glm::vec2(1);
    const ScreenFit fit = window_->fit();
    WindowMapping mapping;
    mapping.scale = fit.scale * perPixel.x;
    mapping.offset = fit.offset * perPixel;
    mapping.windowSize = units;
    mapping.deviceSize = glm::vec2(config_.device.size());
    input_->SetMapping(mapping);
}

void App::pollWindow() {
    const auto events = window_->pump([this](const SDL_Event& e) {
        // The mapping is taken afresh for each event: a resize may come just before a press.
        updateMapping();
        input_->Handle(e);
    });
    for (const WindowEvent& e : events) {
        switch (e.kind) {
            case WindowEventKind::CloseRequested:
                quit();
                break;
            case WindowEventKind::Minimised:
                pause();
                break;
            case WindowEventKind::Restored:
                resume();
                break;
            case WindowEventKind::Resized:
            case WindowEventKind::FullScreenChanged:
                spdlog::debug("window {}x{}{}", e.size.x, e.size.y,
                              window_->fullScreen() ? ", full screen" : "");
                updateMapping();
                break;
        }
    }
}

void App::step(float dt) {
    pollWindow();
    if (quit_) return;
    world_->step(std::clamp(dt, 0.0f, kMaxFrameSeconds));
    // The game itself asked to quit (an update it cannot run without, say): the run ends after
    // this frame, as when the window is closed.
    if (world_->app().isQuitting()) quit_ = true;
}

bool App::draw() {
    drawer_->setWindowScale(window_->fit().scale);
    drawer_->build(*world_);
    return window_->renderer().draw(drawer_->list());
}

int App::run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quit_) {
        if (window_->minimised()) {
            // In the background nothing runs, as on a device; the window is still listened to.
            SDL_WaitEventTimeout(nullptr, kMinimisedWaitMs);
            pollWindow();
            last = Clock::now();
            continue;
        }
        const auto begin = Clock::now();
        const float dt = std::chrono::duration<float>(begin - last).count();
        last = begin;
        step(dt);
        if (quit_) break;
        draw();
        const auto spent = Clock::now() - begin;
        const auto frame = std::chrono::duration<float>(kFrameSeconds);
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
    return 0;
}

}  // namespace engine
