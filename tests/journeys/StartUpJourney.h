#pragma once
// Start-ups played through the driver: the real game, its real scenes and the built-in service,
// a data folder kept from one start to the next, and the hub looked at once the menu is up.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "driver/Driver.h"
#include "platform/TempFolder.h"

class GameDirector;

namespace journeys {

// Work on threads of its own (the storage downloads, unpacking) runs in real time, while the
// driver's clock moves only by frames: this runs frames until `done`, giving that work the wall
// clock's `guardSeconds`, however loaded the machine.
bool FramesUntilInRealTime(driver::Driver& game, const std::function<bool()>& done, double guardSeconds = 60);

class StartUpJourney : public ::testing::Test {
  protected:
    // Longest a start may take before the menu must be up, in game seconds.
    static constexpr double kStartGuardSeconds = 40;

    // Starts the game on the journey's data folder.
    void Start(bool offline = false, const std::string& settingsFile = {});
    // Runs frames until the menu scene is there; answers whether it came. With `realPace`, game
    // time keeps step with the wall clock, for servers that answer in real time.
    bool ReachMenu(double guard = kStartGuardSeconds, bool realPace = false);
    // Closes the game as closing its window does.
    void Close();
    GameDirector* Hub();
    bool OnScreen(const std::string& name);
    std::string File(const std::string& name) const;
    void Write(const std::string& name, const std::string& text) const;
    bool Exists(const std::string& name) const;

    platform::testing::TempFolder data;
    std::unique_ptr<driver::Driver> game;
};

}  // namespace journeys
