#pragma once
// What the benches that play the real game share: the driven game started on a fresh data folder,
// the wait for its home screen, and the clock arithmetic of their frame counters. A bench that
// cannot start the game or reach its home screen skips with the reason rather than measure a
// screen that never came.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "driver/Driver.h"

namespace bench {

using Clock = std::chrono::steady_clock;
// A device frame, and how long a start may take before the bench gives up on it.
inline constexpr double kFrameSeconds = 1.0 / 60;
inline constexpr double kGuardSeconds = 40;

double Seconds(Clock::duration d);
// The middle of the frame times (the list is taken by value: it is reordered).
double Median(std::vector<double> frames);

// The game on that data folder, or none with the reason in `error`.
std::unique_ptr<driver::Driver> StartGame(const std::filesystem::path& dataDir, std::string& error);
// The same for a bench: none once the bench is skipped with the reason.
std::unique_ptr<driver::Driver> StartGameOrSkip(benchmark::State& state,
                                                const std::filesystem::path& dataDir);
// The menu scene is loaded and its home screen up.
bool HomeShows(driver::Driver& game);
// Frames until the home screen is up, for at most the guard's game time; whether it came.
bool WaitForHome(driver::Driver& game);

}  // namespace bench
