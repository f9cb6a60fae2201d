/*
 * Stores a moment as a count of milliseconds since 1970 in UTC and converts it to calendar fields
 * and text and back. Both parsers pass their fields through FromCivil, which turns down impossible
 * dates by giving nothing, and the formatters take them from Civil, which splits the count again.
 * Arithmetic saturates at 64 bits first and is then clamped to the representable range, so it ends
 * at the first or last date rather than failing. The functions share only constant tables.
 */
#include "platform/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

using namespace std::chrono;

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;
constexpr int kLastYear = 9999;

constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Floor division, so times before 1970 fall on the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Division in C++ cuts toward zero, so -1 / 86400000 gives 0. The remainder is not zero and
    // the signs differ, so one is taken off and the result is -1, the last day of 1969. The
    // divisor must not be zero.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) {
        // Different signs mean the true product lies below the range, equal signs above it. A zero
        // operand cannot overflow, so it needs no case of its own.
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    }
    return r;
}

// A fixed-width run of digits at pos, or -1.
int Digits(std::string_view text, std::size_t pos, std::size_t count) {
    // A field that would run past the end gives -1 instead of reading outside the view.
    if (pos + count > text.size()) return -1;
    int v = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

DateTime DateTime::Min() {
    return DateTime(kMinMs);
}

DateTime DateTime::Max() {
    return DateTime(kMaxMs);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms) {
    return DateTime(std::clamp(ms, kMinMs, kMaxMs));
}

DateTime DateTime::FromSystemTime(system_clock::time_point t) {
    // The cast cuts toward zero, so a time before 1970 with a fraction of a millisecond moves to
    // the later millisecond.
    return FromUnixMilliseconds(duration_cast<milliseconds>(t.time_since_epoch()).count());
}

std::optional<DateTime> DateTime::FromCivil(const CivilTime& c) {
    // The lower bounds also catch the -1 that Digits gives for unreadable text, so the parsers
    // need no check of their own on these fields. Seconds stop at 59, which refuses a leap second
    // written as :60.
    if (c.year < 1 || c.year > kLastYear || c.month < 1 || c.month > 12 || c.day < 1 || c.hour < 0 ||
        c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59 || c.millisecond < 0 ||
        c.millisecond > 999) {
        return std::nullopt;
    }
    year_month_day date{year{c.year}, month{static_cast<unsigned>(c.month)},
                        day{static_cast<unsigned>(c.day)}};
    // Month lengths and leap years are settled here: 29 February passes in 2028 but not in 2027.
    if (!date.ok()) return std::nullopt;
    std::int64_t days = sys_days(date).time_since_epoch().count();
    // The unit constants are 64-bit, which makes each product 64-bit as well; in a 32-bit int the
    // milliseconds of just 25 days would overflow.
    return DateTime(days * kMsPerDay + c.hour * kMsPerHour + c.minute * kMsPerMinute +
                    c.second * kMsPerSecond + c.millisecond);
}

std::optional<DateTime> DateTime::FromCivil(int y, int mo, int d, int h, int mi, int s, int ms) {
    return FromCivil(CivilTime{y, mo, d, h, mi, s, ms});
}

CivilTime DateTime::Civil() const {
    // Flooring keeps the rest of the day between 0 and 86399999 even before 1970. For ms_ = -1 the
    // day is -1 and inDay is 86399999, which reads as 1969-12-31 23:59:59.999.
    std::int64_t days = FloorDiv(ms_, kMsPerDay);
    std::int64_t inDay = ms_ - days * kMsPerDay;
    year_month_day date{sys_days{std::chrono::days{days}}};
    return CivilTime{static_cast<int>(date.year()),
                     static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())),
                     static_cast<int>(inDay / kMsPerHour),
                     static_cast<int>(inDay % kMsPerHour / kMsPerMinute),
                     static_cast<int>(inDay % kMsPerMinute / kMsPerSecond),
                     static_cast<int>(inDay % kMsPerSecond)};
}

int DateTime::DayOfWeek() const {
    std::int64_t days = FloorDiv(ms_, kMsPerDay);
    // The encoding counts from Sunday as 0, the same order as kDayNames, which FormatHttp indexes
    // with this result.
    return static_cast<int>(weekday{sys_days{std::chrono::days{days}}}.c_encoding());
}

DateTime DateTime::Date() const {
    // The private constructor needs no clamp here: the earliest date is itself a midnight, so
    // flooring cannot fall below it.
    return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay);
}

DateTime DateTime::AddMilliseconds(std::int64_t ms) const {
    return FromUnixMilliseconds(SaturatingAdd(ms_, ms));
}

DateTime DateTime::AddSeconds(std::int64_t s) const {
    return AddMilliseconds(SaturatingMul(s, kMsPerSecond));
}

DateTime DateTime::AddMinutes(std::int64_t m) const {
    return AddMilliseconds(SaturatingMul(m, kMsPerMinute));
}

DateTime DateTime::AddDays(std::int64_t d) const {
    // Both the product and the later sum saturate before the clamp, so a huge count of days ends
    // at Max or Min and does not wrap to the other side.
    return AddMilliseconds(SaturatingMul(d, kMsPerDay));
}

std::int64_t DateTime::DaysBetween(DateTime a, DateTime b) {
    // Subtracting day numbers counts midnights passed, and the result is negative when b falls on
    // an earlier day. Dividing the difference in milliseconds would give 0 for two minutes across
    // midnight.
    return FloorDiv(b.ms_, kMsPerDay) - FloorDiv(a.ms_, kMsPerDay);
}

std::optional<DateTime> DateTime::ParseSaved(std::string_view text) {
    text = Trim(text);
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    // The year is read from position 6 because month and day stand before it in the text.
    return FromCivil(Digits(text, 6, 4), Digits(text, 0, 2), Digits(text, 3, 2), Digits(text, 11, 2),
                     Digits(text, 14, 2), Digits(text, 17, 2));
}

std::string DateTime::FormatSaved() const {
    CivilTime c = Civil();
    // Milliseconds are dropped, so a date saved and parsed again comes back at its whole second.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", c.month, c.day, c.year, c.hour, c.minute,
                       c.second);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    text = Trim(text);
    // yyyy-MM-ddTHH:mm:ss
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != 't') ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    auto base = FromCivil(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2), Digits(text, 11, 2),
                          Digits(text, 14, 2), Digits(text, 17, 2));
    if (!base) return std::nullopt;
    std::size_t pos = 19;
    std::int64_t ms = 0;
    if (pos < text.size() && text[pos] == '.') {
        std::size_t start = ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        std::size_t digits = pos - start;
        if (digits == 0 || digits > 9) return std::nullopt;
        // Three digits are kept, with zeros filled in on the right and further digits cut, not
        // rounded: ".5" goes 5, 50, 500, and ".1239" gives 123.
        for (std::size_t i = 0; i < 3; ++i) ms = ms * 10 + (i < digits ? text[start + i] - '0' : 0);
    }
    std::int64_t offsetMinutes = 0;
    std::string_view zone = text.substr(pos);
    if (zone == "Z" || zone == "z" || zone.empty()) {
        // UTC
    } else if (zone.front() == '+' || zone.front() == '-') {
        int hours = Digits(zone, 1, 2);
        // Minutes start at 4 in "+05:30" and at 3 in "-0800". The length check below then refuses
        // trailing text, and hours alone, as in "+05", fail because no minutes can be read.
        std::size_t minutesAt = zone.size() == 6 && zone[3] == ':' ? 4 : 3;
        int minutes = Digits(zone, minutesAt, 2);
        if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || zone.size() != minutesAt + 2) {
            return std::nullopt;
        }
        // The sign covers hours and minutes together: "-03:30" is -210 minutes.
        offsetMinutes = (zone.front() == '-' ? -1 : 1) * (hours * 60 + minutes);
    } else {
        return std::nullopt;
    }
    // Local time is ahead of UTC by the offset, so it is subtracted: 12:00 at +05:30 is 06:30 UTC.
    // Near either end this can leave the range, and such text is refused, not clamped as in
    // arithmetic.
    std::int64_t utc = base->ms_ + ms - offsetMinutes * kMsPerMinute;
    if (utc < kMinMs || utc > kMaxMs) return std::nullopt;
    return DateTime(utc);
}

std::string DateTime::FormatIso8601() const {
    CivilTime c = Civil();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", c.year, c.month, c.day, c.hour, c.minute,
                       c.second, c.millisecond);
}

std::string DateTime::FormatHttp() const {
    CivilTime c = Civil();
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", kDayNames[DayOfWeek()], c.day,
                       kMonthNames[c.month - 1], c.year, c.hour, c.minute, c.second);
}

}  // namespace platform
