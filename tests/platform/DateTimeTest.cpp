/*
 * Checks DateTime's calendar arithmetic, its saved, ISO 8601 and HTTP text forms, and then the two
 * clocks built on it. Valid inputs are mostly built through At and compared as whole values, while
 * dates and texts that must be refused go straight to FromCivil or a parser, whose results can be
 * empty. Results outside years 1 to 9999 are held at the ends by arithmetic but refused by
 * parsing. The HTTP date test changes the process-wide locale, so it has to put the old one back
 * before it ends.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/Clock.h"

using platform::DateTime;

namespace {

// Dereferences the result unchecked, so pass only dates that exist; dates meant to fail go to
// FromCivil directly.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return *DateTime::FromCivil(y, mo, d, h, mi, s, ms);
}

TEST(DateTime, TheWholeRangeFromYearOneTo9999) {
    EXPECT_EQ(DateTime(), DateTime::Min());
    EXPECT_EQ(DateTime::Min().FormatIso8601(), "0001-01-01T00:00:00.000Z");
    EXPECT_EQ(DateTime::Max().FormatIso8601(), "9999-12-31T23:59:59.999Z");
    EXPECT_EQ(At(1970, 1, 1).UnixMilliseconds(), 0);
    // Times before 1970 count below zero: the last millisecond of 1969 is -1.
    EXPECT_EQ(At(1969, 12, 31, 23, 59, 59, 999).UnixMilliseconds(), -1);
    EXPECT_EQ(At(1, 1, 1), DateTime::Min());
    EXPECT_EQ(At(1, 1, 1).DayOfWeek(), 1);  // a Monday, counting back the Gregorian calendar
    EXPECT_EQ(At(2031, 3, 5).DayOfWeek(), 3);

    // Arithmetic stops at the ends instead of wrapping round.
    EXPECT_EQ(DateTime::Max().AddDays(1), DateTime::Max());
    EXPECT_EQ(DateTime::Min().AddSeconds(-1), DateTime::Min());
    // Turning this many days into a smaller unit would overflow 64 bits, so the clamp cannot wait
    // until after the multiplication.
    EXPECT_EQ(DateTime::Min().AddDays(INT64_MAX), DateTime::Max());

    // Each row breaks one limit: year 0, year 10000, 29 February in a common year, month 13, 31
    // April, hour 24, minute 60, second 60. A leap second is therefore refused too.
    for (const auto& bad : {platform::CivilTime{0, 1, 1},
                            {10000, 1, 1},
                            {2023, 2, 29},
                            {2024, 13, 1},
                            {2024, 4, 31},
                            {2024, 1, 1, 24},
                            {2024, 1, 1, 0, 60},
                            {2024, 1, 1, 0, 0, 60}}) {
        EXPECT_FALSE(DateTime::FromCivil(bad)) << bad.year << "-" << bad.month << "-" << bad.day;
    }
    EXPECT_TRUE(DateTime::FromCivil(2024, 2, 29));
}

TEST(DateTime, TheSavedForm) {
    DateTime t = At(2031, 3, 5, 7, 8, 9);
    EXPECT_EQ(t.FormatSaved(), "03/05/2031 07:08:09");
    EXPECT_EQ(DateTime::ParseSaved("03/05/2031 07:08:09"), t);
    // Blanks around the text are skipped, but the fields themselves keep fixed widths.
    EXPECT_EQ(DateTime::ParseSaved("  12/31/9999 23:59:59 "), At(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime::ParseSaved("01/01/0001 00:00:00"), DateTime::Min());
    // The month comes first and the year is padded to four digits, so year 5, month 6, day 7
    // becomes 06/07/0005.
    EXPECT_EQ(At(5, 6, 7).FormatSaved(), "06/07/0005 00:00:00");
    for (const char* bad : {"", "3/5/2031 07:08:09", "03/05/2031", "03-05-2031 07:08:09",
                            "13/01/2031 00:00:00", "02/30/2031 00:00:00", "03/05/2031 24:00:00",
                            "03/05/2031T07:08:09", "03/05/2031 07:08:09 PM", "0a/05/2031 07:08:09"}) {
        EXPECT_FALSE(DateTime::ParseSaved(bad)) << bad;
    }
}

TEST(DateTime, Iso8601AsTheBackendSendsIt) {
    DateTime noon = At(2031, 3, 5, 12);
    EXPECT_EQ(noon.FormatIso8601(), "2031-03-05T12:00:00.000Z");
    struct Case {
        const char* text;
        DateTime expected;
    };
    // The offset is subtracted to reach UTC: 17:30 at +05:30 is 12:00, and 00:30 at +01:00 falls
    // back to 23:30 the day before. A fraction is read by place, so .5 is 500 ms, and digits after
    // the third are dropped.
    const Case cases[] = {
        {"2031-03-05T12:00:00.000Z", noon},
        {"2031-03-05T12:00:00Z", noon},
        {"2031-03-05T12:00:00", noon},
        {"2031-03-05T12:00:00.5Z", noon.AddMilliseconds(500)},
        {"2031-03-05T12:00:00.123456789Z", noon.AddMilliseconds(123)},
        {"2031-03-05T17:30:00+05:30", noon},
        {"2031-03-05T04:00:00-0800", noon},
        {"2031-03-05T00:30:00+01:00", At(2031, 3, 4, 23, 30)},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTime::ParseIso8601(c.text), c.expected) << c.text;
    // The year-one entry is well formed, but its offset puts it an hour before Min, and parsing
    // refuses that instead of clamping.
    for (const char* bad : {"2031-03-05", "2031-03-05 12:00:00Z", "2031-03-05T12:00:00.Z",
                            "2031-03-05T12:00:00+5", "2031-03-05T12:00:00+25:00", "2031-02-30T12:00:00Z",
                            "0001-01-01T00:00:00+01:00", "2031-03-05T12:00:00Zjunk"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
    }
}

TEST(DateTime, DaysAndTheHttpDate) {
    // Midnights are counted, not spans of 24 hours: two minutes across midnight make 1, and 22
    // hours within one day make 0.
    EXPECT_EQ(DateTime::DaysBetween(At(2031, 3, 5, 23, 59), At(2031, 3, 6, 0, 1)), 1);
    EXPECT_EQ(DateTime::DaysBetween(At(2031, 3, 6, 0, 1), At(2031, 3, 5, 23, 59)), -1);
    EXPECT_EQ(DateTime::DaysBetween(At(2031, 3, 5, 1), At(2031, 3, 5, 23)), 0);
    EXPECT_EQ(DateTime::DaysBetween(At(2024, 2, 28), At(2024, 3, 1)), 2);
    // Needs rounding down, not towards zero. These times lie half a day either side of the epoch:
    // rounded down they are days -1 and 0, while truncation would make both 0.
    EXPECT_EQ(DateTime::DaysBetween(At(1969, 12, 31, 12), At(1970, 1, 1, 12)), 1);
    EXPECT_EQ(DateTime::DaysBetween(DateTime::Min(), DateTime::Max()), 3652058);
    EXPECT_EQ(At(2031, 1, 31).AddDays(1).DayOfMonth(), 1);
    EXPECT_EQ(At(2031, 1, 31).AddDays(1).Month(), 2);
    EXPECT_EQ(At(1969, 12, 31, 18).Date(), At(1969, 12, 31));
    EXPECT_EQ(At(2031, 3, 5, 12) - At(2031, 3, 5, 11, 59), std::chrono::minutes(1));

    // English names whatever the locale says.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the returned text, so it is copied before the locale
    // changes.
    std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(At(2007, 3, 27, 19, 36, 42).FormatHttp(), "Tue, 27 Mar 2007 19:36:42 GMT");
    EXPECT_EQ(At(2031, 12, 7).FormatHttp(), "Sun, 07 Dec 2031 00:00:00 GMT");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Clock, AManualClockMovesOnlyWhenTold) {
    platform::ManualClock clock(At(2031, 3, 5, 12), 330);
    EXPECT_EQ(clock.NowUtc(), At(2031, 3, 5, 12));
    // From noon on the 5th, 36 hours lead to midnight at the start of the 7th.
    clock.Advance(std::chrono::hours(36));
    EXPECT_EQ(clock.NowUtc(), At(2031, 3, 7));
    EXPECT_EQ(clock.UtcOffsetMinutes(), 330);
    clock.Set(DateTime::Max());
    clock.Advance(std::chrono::seconds(1));
    EXPECT_EQ(clock.NowUtc(), DateTime::Max());

    platform::SystemClock system;
    EXPECT_GT(system.NowUtc(), At(2020, 1, 1));
    // Offsets can be negative, hence the absolute value; real zones reach 14 hours, so 15 is a
    // loose bound.
    EXPECT_LT(std::abs(system.UtcOffsetMinutes()), 15 * 60);
}

}  // namespace
