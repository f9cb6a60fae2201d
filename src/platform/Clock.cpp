/*
 * Reads UTC time and the local offset from the system.
 */
#include "platform/Clock.h"

#include <ctime>

namespace platform {

DateTime SystemClock::NowUtc() const {
    return DateTime::FromSystemTime(std::chrono::system_clock::now());
}

int SystemClock::UtcOffsetMinutes() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff counts seconds east of UTC and includes daylight saving: -12600 gives -210.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace platform
