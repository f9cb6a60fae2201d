#include "board/Timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace board {

namespace {

constexpr double kSecondsPerMinute = 60;
constexpr double kSecondsPerHour = 3600;
constexpr double kMaxHours = 99;

int Whole(double value) {
    return static_cast<int>(std::floor(value));
}

}  // namespace

void Timer::Start(double now) {
    pausedDuration_ = 0;
    timerStarted_ = false;
    timeOffset_ = now;
}

void Timer::OnRestart(double now) {
    pausedDuration_ = 0;
    paused_ = false;
    timeOffset_ = now;
    timeElapsed_ = 0;
    previousTimeSpent_ = 0;
    timerStarted_ = true;
}

void Timer::StartTimer(double savedSeconds) {
    timerStarted_ = true;
    previousTimeSpent_ = std::isfinite(savedSeconds) && savedSeconds > 0 ? savedSeconds : 0;
}

void Timer::Update(double now) {
    if (!timerStarted_) return;
    // While paused the paused time grows with the game time, which holds the count still.
    if (paused_) pausedDuration_ = now - timeElapsed_ - timeOffset_ + previousTimeSpent_;
    timeElapsed_ = now - timeOffset_ - pausedDuration_ + previousTimeSpent_;
}

std::string Timer::GetTime(double seconds) {
    // A count that went wrong shows as no time rather than as garbage.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const double hours = std::min(seconds / kSecondsPerHour, kMaxHours);
    double minutes = seconds / kSecondsPerMinute;
    if (minutes >= kSecondsPerMinute) minutes = std::fmod(minutes, kSecondsPerMinute);
    const double secs = std::fmod(seconds, kSecondsPerMinute);
    return fmt::format("{:02}:{:02}:{:02}", Whole(hours), Whole(minutes), Whole(secs));
}

}  // namespace board
