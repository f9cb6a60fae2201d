#pragma once
// Where the time comes from. The game is handed a Clock and never reads the system time itself,
// so a test or the driver can set the date and move it on by hand and a run repeats exactly.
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

// A clock that stands still until told to move.
class ManualClock : public Clock {
  public:
    explicit ManualClock(DateTime start, int utcOffsetMinutes = 0) : now_(start), offset_(utcOffsetMinutes) {}

    DateTime NowUtc() const override { return now_; }
    int UtcOffsetMinutes() const override { return offset_; }

    void Set(DateTime now) { now_ = now; }
    void Advance(std::chrono::milliseconds by) { now_ = now_.AddMilliseconds(by.count()); }
    void SetUtcOffsetMinutes(int minutes) { offset_ = minutes; }

  private:
    DateTime now_;
    int offset_;
};

}  // namespace platform
