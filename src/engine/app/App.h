#pragma once
// App: the frame loop. It owns one run of the game (the World) and what outlives runs: the
// window (shown, or headless for the driver and tests), its renderer, the input queue, the audio
// mixer and the scene drawer. A frame is:
//   poll the window -> (inside World::step) back key, widgets, gestures, then the game's own
//   update -> draw walk -> render, only when something changed.
// The desktop runs frames on the real clock; tests and the driver step them with a clock that moves
// only when told, and draw only to look.
//
// Application notices come as on a device: one resume when a run starts; minimise and restore
// pause and resume; closing the window or SIGTERM pause and then quit, so the game saves first.
// Esc is the back key, F11 switches full screen. restart() ends the run and starts a fresh one in
// the same process, every run-wide value new.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/DeviceScreen.h"
#include "platform/Result.h"

namespace engine {

class InputQueue;
class Mixer;
class SceneDrawer;
class World;

// Builds a fresh run: registers the game's scenes and templates on the World and loads the first.
using RunSetup = std::function<void(World& world)>;

struct AppConfig {
    DeviceScreen device;
    bool headless = false;     // no window shown: the driver and tests
    bool software = false;     // SDL's software renderer
    glm::ivec2 windowSize{0};  // window pixels; 0: the device's shape in most of the display
    bool fullScreen = false;
    std::uint64_t seed = 0;   // the run's random source
    std::string audioDriver;  // SDL's audio driver; empty for SDL's choice, "dummy" for silence
    std::string title = "Tessora";
    RunSetup setup;
};

class App {
  public:
    // Longest frame the game is told of: after a stall (a slow disk, a debugger, the background)
    // time jumps by this much at most, as on a device.
    static constexpr float kMaxFrameSeconds = 1.0f / 3;
    // The desktop's frame rate; an unchanged frame is not drawn, so nothing else would pace it.
    static constexpr float kFrameSeconds = 1.0f / 60;

    static platform::Result<std::unique_ptr<App>> Open(AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    World& world() { return *world_; }
    InputQueue& input() { return *input_; }
    DesktopWindow& window() { return *window_; }
    Mixer& mixer() { return *mixer_; }
    SceneDrawer& drawer() { return *drawer_; }
    const AppConfig& config() const { return config_; }

    // One frame of `dt` seconds on the stepped clock. The window is polled first (its close may
    // end the run), and a game that quits (world().app().quit()) ends it too; nothing is drawn.
    void step(float dt);
    // Builds the frame's draw list when the scene changed and hands it to the renderer, which
    // skips a list equal to the last one shown. Answers whether the renderer drew.
    bool draw();
    // Frames on the real clock until the game quits. Answers the process's exit code.
    int run();

    // As the window and the system report them. pause and resume are raised once per change.
    void pause();
    void resume();
    bool paused() const { return paused_; }
    // Pause, then quit: the run ends after this frame.
    void quit();
    bool quitting() const { return quit_; }

    // Ends the run and starts a fresh one: a new World from the same setup, a new resume.
    void restart();

  private:
    explicit App(AppConfig config);
    void startRun();
    void endRun();
    void pollWindow();
    void updateMapping();

    AppConfig config_;
    // Declared before the World so that they outlive every run: sources and the input router hold
    // them.
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<InputQueue> input_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<SceneDrawer> drawer_;
    std::unique_ptr<World> world_;
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace engine
