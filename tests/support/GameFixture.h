#pragma once
// A run of the game without the frame loop, for tests of one part: a World, a fresh app data
// folder with its preferences, a clock that moves only when told, a link opener that only
// remembers, the built resources, and (when asked) the built-in service as the transport. The
// hub's object is made by AddHub with the services a part needs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/KTResources.h"
#include "core/KTRunContext.h"
#include "engine/core/World.h"
#include "local/LocalService.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/LinkOpener.h"
#include "platform/PrefStore.h"
#include "platform/TempFolder.h"

class GameDirector;

namespace testing_support {

// 2031-03-05T12:00:00Z, the driver's day too.
platform::DateTime StartDay();

class RecordingLinks : public platform::LinkOpener {
  public:
    std::vector<std::string> opened;
    platform::Status Open(std::string_view link) override {
        opened.emplace_back(link);
        return {};
    }
};

class GameFixture {
  public:
    static constexpr float kFrame = 1.0f / 60;

    // builtInService: requests go to the built-in service; otherwise to `transport` (none: every
    // request fails at once as no network would).
    explicit GameFixture(bool builtInService = true,
                         std::shared_ptr<platform::HttpTransport> transport = nullptr);
    ~GameFixture();

    engine::World& world() { return *world_; }
    platform::PrefStore& prefs() { return *prefs_; }
    const platform::DataDir& dir() const { return *dir_; }

    // The hub's object with the hub, the sound player, the backend client and analytics, then
    // the popup queue and the backend initialiser, in the first scene's order.
    GameDirector& AddHub();
    // One frame of kFrame seconds; the device clock moves with it.
    void Step(int frames = 1);
    void Seconds(double seconds);
    // Frames until done() or the guard passes; answers done().
    template <class F>
    bool StepUntil(F done, double guardSeconds = 30) {
        for (double t = 0; t < guardSeconds; t += kFrame) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    platform::testing::TempFolder folder;
    std::optional<platform::DataDir> dir_;
    std::unique_ptr<platform::PrefStore> prefs_;
    std::shared_ptr<platform::ManualClock> clock;
    RecordingLinks links;
    KTResources resources;
    std::shared_ptr<local::LocalService> service;
    KTRunContext context;
    int quits = 0;
    // Every ask to keep the screen awake (true) or to let it sleep (false), in order.
    std::vector<bool> screenAwake;

  private:
    std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
