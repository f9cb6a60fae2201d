#pragma once
// Timer: the puzzle clock above the piece tray. It is responsible for counting the seconds spent
// on the puzzle (frozen while the in-game menu is open, carried on from a saved game), showing them
// as HH:MM:SS, and for the tray's two layouts: shorter with the clock shown, taller without. The
// clock always counts, also when the player chose to play without it: that choice only hides it.
// The counting is the clock rules' (board::Timer); game time is the World's.
#include <string>

#include "board/Timer.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/draw/Text.h"

class Timer : public engine::Component {
  public:
    // The tray's view with and without the clock: its size, and its centre from the tray panel's
    // top. The clock takes the strip the shorter view leaves free.
    static constexpr float kTrayViewWidth = 244;
    static constexpr float kTrayViewHeightWithClock = 1144;
    static constexpr float kTrayViewHeightWithoutClock = 1216;
    static constexpr float kTrayViewTopWithClock = 392;
    static constexpr float kTrayViewTopWithoutClock = 320;

    engine::Handle<engine::Text> timerLabel;
    engine::Handle<engine::Object> inventoryPanel;  // the tray's scroll view
    engine::Handle<engine::Object> nonTimerInventoryBackground;
    engine::Handle<engine::Object> timerInventoryBackground;
    engine::Handle<engine::Object> timerBackground;

    void OnRestart();
    void StartTimer(float seconds);
    void HideTimer();
    void Pause();
    void Resume();
    void StopTimer();
    float TimeElapsed() const { return static_cast<float>(clock_.TimeElapsed()); }
    bool Paused() const { return clock_.IsPaused(); }
    bool Shown() const { return shown_; }
    std::string GetFormatedTime() const { return clock_.GetFormatedTime(); }
    static std::string GetTime(double seconds) { return board::Timer::GetTime(seconds); }

  protected:
    void start() override;
    void update() override;

  private:
    void Show(bool shown);
    double Now() const;

    board::Timer clock_;
    bool shown_ = true;
};
