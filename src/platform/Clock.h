#pragma once
// Where the time comes from. The game is handed a Clock and never reads the system time itself,
// so a test or the driver can set the date and move it on by hand and a run repeats exactly.
#include <atomic>
#include <chrono>

#include "platform/DateTime.h"

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime NowUtc() const = 0;
    // The device's current offset from UTC in minutes (330 at UTC+05:30).
    virtual int UtcOffsetMinutes() const = 0;
};

// The machine's clock and time zone.
class SystemClock : public Clock {
  public:
    DateTime NowUtc() const override;
    int UtcOffsetMinutes() const override;
};

// A clock that stands still until told to move. It may be read from other threads (a download's,
// an alarm watcher's) while the one that moves it does.
class ManualClock : public Clock {
  public:
    explicit ManualClock(DateTime start, int utcOffsetMinutes = 0) : now_(start), offset_(utcOffsetMinutes) {}

    DateTime NowUtc() const override { return now_.load(); }
    int UtcOffsetMinutes() const override { return offset_.load(); }

    void Set(DateTime now) { now_.store(now); }
    void Advance(std::chrono::milliseconds by) { now_.store(now_.load().AddMilliseconds(by.count())); }
    void SetUtcOffsetMinutes(int minutes) { offset_.store(minutes); }

  private:
    std::atomic<DateTime> now_;
    std::atomic<int> offset_;
};

}  // namespace platform
