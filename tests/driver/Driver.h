#pragma once
// Driver: the real game with its real scenes, no window, and a clock that moves only when told.
// Journey tests use it as a class; tessora-drive puts the same class behind standard input. All
// input goes through the input queue, so the same hit tests and gesture recognizer see it as see
// a player's fingers. Coordinates are device pixels from the top left.
//
// Frames are 1/60 s. Every finger command is followed by one frame; nothing is drawn unless a shot
// is asked for.
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/Launch.h"
#include "app/Options.h"
#include "engine/app/App.h"
#include "engine/core/Handle.h"
#include "engine/render/DrawList.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/DateTime.h"
#include "platform/InstanceLock.h"
#include "platform/LinkOpener.h"
#include "platform/desktop/NotificationChannel.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace driver {

// 2031-03-05T12:00:00Z.
platform::DateTime DefaultStart();

struct DriverOptions {
    app::Options game;
    std::uint64_t seed = 0;
    // The device's (and the built-in service's) clock at start. A fixed day unless asked, so that
    // the same flags and commands give the same run.
    platform::DateTime start = DefaultStart();
    // Start with the network off.
    bool offline = false;
    // Play on the gallery of every widget instead of the game (the driver's own tests).
    bool widgetGallery = false;
    // Put between the game and its services (see GameRunOptions::between).
    std::function<std::shared_ptr<platform::HttpTransport>(std::shared_ptr<platform::HttpTransport>)> between;
};

// Links the game asked to open: a driven game opens no browser and no mail program.
class RecordedLinks : public platform::LinkOpener {
  public:
    std::vector<std::string> opened;
    platform::Status Open(std::string_view link) override {
        opened.emplace_back(link);
        return {};
    }
};

// One thing that shows on the screen.
struct ScreenObject {
    std::string path;
    engine::ScreenRect rect;  // device pixels, cut to its masks and to the screen
    std::optional<std::string> text;
    engine::Handle<engine::Object> object;
};

// An answer that can fail with a reason.
struct Outcome {
    std::string error;  // empty: done
    bool ok() const { return error.empty(); }
    static Outcome Failed(std::string why) { return {std::move(why)}; }
};

class Driver {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    // Starts the game. With no data folder given it plays in a fresh one of its own, removed at
    // the end, so the same flags and commands give the same run.
    static std::unique_ptr<Driver> Start(DriverOptions options, std::string& error);
    ~Driver();

    engine::App& app() { return *app_; }
    engine::World& world();
    const platform::ManualClock& clock() const { return clock_; }
    const platform::DataDir& dataDir() const { return *dataDir_; }
    const DriverOptions& options() const { return options_; }
    bool ended() const { return app_->quitting(); }

    // Runs whole frames for this long (at least one when seconds > 0).
    void wait(double seconds);
    void frame();

    void down(int finger, glm::vec2 at);
    void move(int finger, glm::vec2 at);
    Outcome up(int finger);
    void tap(glm::vec2 at);
    void drag(glm::vec2 from, glm::vec2 to, double seconds);
    // Taps the centre of the frontmost visible object with this name or text.
    Outcome press(const std::string& nameOrText);
    // Types into the field that has the focus and ends the edit.
    Outcome type(const std::string& text);
    void back();
    void pause();
    void resume();
    // What shows, back to front.
    std::vector<ScreenObject> screen();
    // Draws the screen and writes it as a PNG.
    Outcome shot(const std::filesystem::path& file);
    // As closing the window: pause, then quit.
    void quit();
    // Whether the built-in service answers; fails when a settings file names other services.
    Outcome network(bool on);
    // An opened push notification with this additional data, then one frame. Fails when the data
    // is no JSON object, which the game ignores.
    Outcome notify(const std::string& additionalData);
    // Where a later start of the game hands its notification to this one; none when it could not
    // listen.
    const platform::desktop::NotificationChannel* channel() const { return channel_.get(); }

    // The game's run (none on the widget gallery) and the links it asked to open.
    app::GameRun* run() const { return run_.get(); }
    const RecordedLinks& links() const { return *links_; }

  private:
    Driver() = default;
    void advanceClock();
    int freeFinger() const;

    DriverOptions options_;
    std::filesystem::path ownFolder_;  // the fresh data folder, when the driver made one
    std::optional<platform::DataDir> dataDir_;
    std::optional<platform::InstanceLock> lock_;
    platform::ManualClock clock_{DefaultStart()};
    std::shared_ptr<RecordedLinks> links_ = std::make_shared<RecordedLinks>();
    // Declared before the frame loop, which must go first: the run's World refers to it.
    std::unique_ptr<app::GameRun> run_;
    std::unique_ptr<engine::App> app_;
    // Closed before the run whose push client it feeds.
    std::unique_ptr<platform::desktop::NotificationChannel> channel_;
    std::map<int, glm::vec2> fingers_;  // down, where they last were
};

}  // namespace driver
