/*
 * Turns clock durations into seconds and medians, and starts a driven game that is then stepped
 * frame by frame until its home screen shows.
 */
#include "BenchGame.h"

#include <algorithm>

#include "core/KTConstants.h"
#include "engine/core/World.h"
#include "menus/MenuScreens.h"

namespace bench {

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> frames) {
    if (frames.empty()) return 0;
    // Only the middle place is settled, without a full sort; an even count gives the upper middle,
    // so {4, 1, 3, 2} gives 3.
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    return frames[frames.size() / 2];
}

std::unique_ptr<driver::Driver> StartGame(const std::filesystem::path& dataDir, std::string& error) {
    driver::DriverOptions options;
    options.game.dataDir = dataDir.string();
    return driver::Driver::Start(options, error);
}

std::unique_ptr<driver::Driver> StartGameOrSkip(benchmark::State& state,
                                                const std::filesystem::path& dataDir) {
    std::string error;
    auto game = StartGame(dataDir, error);
    if (!game) state.SkipWithError(error.c_str());
    return game;
}

bool HomeShows(driver::Driver& game) {
    return game.world().findScene(KTConstants::MENU_SCENE) && menus::Home(game.world());
}

bool WaitForHome(driver::Driver& game) {
    // At most about 2,400 frames (40 s at 1/60 s each), and none if home already shows.
    for (double t = 0; t < kGuardSeconds && !HomeShows(game); t += kFrameSeconds) game.frame();
    // Asked again because the last frame allowed may have brought it up.
    return HomeShows(game);
}

}  // namespace bench
