/*
 * Starts, steps and closes a driven game on one data folder that outlives each start, so a test
 * can close the game and start again on the files it left. Start fills `game`, which ReachMenu,
 * Hub and OnScreen dereference without a check, so it comes first; Close empties it and may be
 * called with no game. File, Write and Exists use only the folder.
 */
#include "journeys/StartUpJourney.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "engine/core/World.h"
#include "support/ScreenChecks.h"

namespace journeys {

bool FramesUntilInRealTime(driver::Driver& game, const std::function<bool()>& done, double guardSeconds) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
    while (!done() && std::chrono::steady_clock::now() < guard && !game.ended()) {
        game.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, since the guard or the game's end can stop the loop just as the condition
    // comes true.
    return done();
}

void StartUpJourney::Start(bool offline, const std::string& settingsFile) {
    driver::DriverOptions options;
    options.game.dataDir = data.path().string();
    options.offline = offline;
    if (!settingsFile.empty()) {
        options.game.settingsFile = settingsFile;
        options.game.settingsGiven = true;
    }
    std::string error;
    game = driver::Driver::Start(options, error);
    ASSERT_TRUE(game) << error;
}

bool StartUpJourney::ReachMenu(double guard, bool realPace) {
    constexpr double kStep = 0.25;
    // Counts game seconds: a guard of 40 gives 160 steps of 0.25, with the menu looked for before
    // each one.
    for (double t = 0; t < guard; t += kStep) {
        if (game->world().findScene(KTConstants::MENU_SCENE)) {
            game->wait(0.1);  // its first frame
            return true;
        }
        if (game->ended()) return false;
        const auto stepEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStep);
        game->wait(kStep);
        if (realPace) std::this_thread::sleep_until(stepEnd);
    }
    return false;
}

void StartUpJourney::Close() {
    if (game) game->quit();
    game.reset();
}

GameDirector* StartUpJourney::Hub() {
    return GameDirector::Instance(game->world());
}

bool StartUpJourney::OnScreen(const std::string& name) {
    return testing_support::ShowsNamed(*game, name);
}

std::string StartUpJourney::File(const std::string& name) const {
    std::ifstream in(data.path() / name, std::ios::binary);
    // A file that cannot be opened reads as an empty string, just like an empty one.
    return {std::istreambuf_iterator<char>(in), {}};
}

void StartUpJourney::Write(const std::string& name, const std::string& text) const {
    std::ofstream(data.path() / name, std::ios::binary | std::ios::trunc) << text;
}

bool StartUpJourney::Exists(const std::string& name) const {
    return std::filesystem::exists(data.path() / name);
}

}  // namespace journeys
