#pragma once
// The puzzle clock's counting: the seconds spent on the puzzle, frozen while the game is paused,
// carried on from a saved game, and written as HH:MM:SS. Game time is handed in by the caller (the
// engine's time since the game started); the clock component shows the label and switches the
// tray's layout. The clock always counts, also when the player chose to play without it.
#include <string>

namespace board {

class Timer {
  public:
    // The component's first frame: counting off, base at `now`.
    void Start(double now);
    // Count from zero from `now` (the board is ready, or a restart).
    void OnRestart(double now);
    // Count on from saved seconds (0 for a new game), from the base the restart just set.
    void StartTimer(double savedSeconds);
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    // Stop for good; the last count stays.
    void StopTimer() { timerStarted_ = false; }

    // Once a frame.
    void Update(double now);

    bool IsRunning() const { return timerStarted_; }
    bool IsPaused() const { return paused_; }
    double TimeElapsed() const { return timeElapsed_; }
    std::string GetFormatedTime() const { return GetTime(timeElapsed_); }

    // Any number of seconds as HH:MM:SS, each part whole and two digits; hours stop at 99.
    static std::string GetTime(double seconds);

  private:
    double timeOffset_ = 0;
    double timeElapsed_ = 0;
    double pausedDuration_ = 0;
    double previousTimeSpent_ = 0;
    bool paused_ = false;
    bool timerStarted_ = false;
};

}  // namespace board
