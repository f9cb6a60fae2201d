#pragma once
// KTPremiumPackTimer: the premium countdown, on the hub's object for the whole run. Ticked by the
// hub's one-second clock once the server time is known, it finds today's premium picture once per
// run (setting the hub's PremiumImageIndex) and then counts the time left until the next picture
// is released, offering its days, hours, minutes and seconds as plain numbers for the film strip.
// Every refresh (the start, a return from the background) measures the time left anew from the
// hub's clock, so time spent in the background is counted; between refreshes it counts down one
// second a tick and rests at zero once the next picture is due.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "platform/DateTime.h"

class GameDirector;

struct CountdownParts {
    std::string days;
    std::string hours;
    std::string minutes;
    std::string seconds;
};

// The parts of a span of whole seconds, without leading zeros; all "0" at zero and below.
CountdownParts CountdownPartsOf(std::int64_t remainingSeconds);

class KTPremiumPackTimer : public engine::Component {
  public:
    bool refreshTimer = false;
    bool timerRunning = false;
    bool isPremiumImageSet = false;
    // Empty until the first counting tick.
    std::string remainingDays;
    std::string remainingHours;
    std::string remainingMinutes;
    std::string remainingSeconds;
    std::int64_t remainingTime = 0;  // seconds
    platform::DateTime timerLimit;   // the next premium picture's release

    void Tick(bool refresh);
    // Finds today's premium picture once the server's date is known; the premium pack's screen
    // asks too, so that a pack opened before the first tick shows the right pictures.
    bool FindPremiumImage();

  protected:
    void onEnable() override;
    void onDisable() override;
};
