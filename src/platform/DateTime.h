#pragma once
// A civil date and time in UTC, from 0001-01-01 00:00:00.000 to 9999-12-31 23:59:59.999, to the
// millisecond. It is responsible for the date forms the game reads and writes: the saved form
// "MM/dd/yyyy HH:mm:ss" of the catalogue and saved files, ISO 8601 as the backend sends it
// ("2031-03-05T12:00:00.000Z"), and the HTTP date of signed requests. Nothing here looks at the
// process time zone or locale. The default value is the earliest date, which is how "no date"
// reads; arithmetic stops at the two ends instead of wrapping.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct CivilTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class DateTime {
  public:
    constexpr DateTime() = default;

    static std::optional<DateTime> FromCivil(const CivilTime& civil);
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    // Clamped to the representable range.
    static DateTime FromUnixMilliseconds(std::int64_t ms);
    static DateTime FromSystemTime(std::chrono::system_clock::time_point t);
    static DateTime Min();
    static DateTime Max();

    std::int64_t UnixMilliseconds() const { return ms_; }
    CivilTime Civil() const;
    int Year() const { return Civil().year; }
    int Month() const { return Civil().month; }
    int DayOfMonth() const { return Civil().day; }
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    DateTime Date() const;  // the same day at midnight

    DateTime AddMilliseconds(std::int64_t ms) const;
    DateTime AddSeconds(std::int64_t s) const;
    DateTime AddMinutes(std::int64_t minutes) const;
    DateTime AddDays(std::int64_t days) const;
    // Whole calendar days from a's date to b's date, times of day ignored: 23:59 to 00:01 the
    // next day is one day.
    static std::int64_t DaysBetween(DateTime a, DateTime b);
    std::chrono::milliseconds operator-(DateTime other) const {
        return std::chrono::milliseconds(ms_ - other.ms_);
    }

    auto operator<=>(const DateTime&) const = default;

    // "03/05/2031 12:00:00"; blanks around are allowed, nothing else is.
    static std::optional<DateTime> ParseSaved(std::string_view text);
    std::string FormatSaved() const;
    // "2031-03-05T12:00:00.000Z"; a fraction of up to nine digits and an offset ("+05:30",
    // "-0800") are read too, and a time without zone is taken as UTC.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
    std::string FormatIso8601() const;
    // "Wed, 05 Mar 2031 12:00:00 GMT", with English names whatever the locale.
    std::string FormatHttp() const;

  private:
    explicit constexpr DateTime(std::int64_t ms) : ms_(ms) {}

    static constexpr std::int64_t kMinMs = -62135596800000;  // 0001-01-01T00:00:00.000Z
    static constexpr std::int64_t kMaxMs = 253402300799999;  // 9999-12-31T23:59:59.999Z
    std::int64_t ms_ = kMinMs;
};

}  // namespace platform
