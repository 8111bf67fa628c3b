/*
 * Tests the date-time functions, whose values are doubles: the whole part counts days from
 * 1899-12-30 and the fraction is the time of day. Encoding and decoding are checked against fixed
 * day numbers and against each other across years 1 to 9999. Formatting and parsing with
 * dd/mm/yyyy patterns are checked too; these round to whole seconds unless milliseconds are shown.
 * Invalid input throws EConvertError with a fixed message. The last fixture changes the shared
 * format settings and restores them after each test.
 */
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace core;

namespace {

// Worked value: 1900-01-01 is 2 and January has 31 days, so 1900-02-01 is 33. 1900 is not a leap
// year, so 1900-03-01 is 33 + 28 = 61. Dates before day 0 are negative, back to day -693593 for
// 0001-01-01.
TEST(EncodeDate, DayNumbersFrom1899_12_30) {
    const struct {
        int year, month, day;
        double expected;
    } cases[] = {
        {1899, 12, 30, 0},    {1899, 12, 31, 1},  {1900, 1, 1, 2},    {1900, 3, 1, 61},        {2000, 1, 1, 36526},
        {2024, 2, 29, 45351}, {1899, 12, 29, -1}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(EncodeDate, RejectsInvalidDates) {
    // 1900-02-29 is rejected because a century year is a leap year only when it divides by 400.
    // That is why 2000-02-29 passes below.
    const int bad[][3] = {{2023, 2, 29}, {1900, 2, 29}, {2024, 4, 31}, {2024, 13, 1}, {2024, 0, 1},
                          {2024, 1, 0},  {0, 1, 1},     {10000, 1, 1}, {2024, 1, -5}};
    for (const auto& d : bad)
        EXPECT_THROW(EncodeDate(d[0], d[1], d[2]), EConvertError) << d[0] << "-" << d[1] << "-" << d[2];
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
}

TEST(EncodeTime, FractionOfADay) {
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0), 0.25);
    EXPECT_DOUBLE_EQ(EncodeTime(0, 0, 1), 1.0 / 86400);
    EXPECT_DOUBLE_EQ(EncodeDateTime(2024, 2, 29, 18, 0, 0), 45351.75);
    EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 60), EConvertError);
    // The fourth argument is milliseconds, valid from 0 to 999.
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
    EXPECT_THROW(EncodeTime(-1, 0, 0), EConvertError);
}

TEST(DecodeDate, RoundTripsEveryEra) {
    // A step of 997 days gives about 3,660 dates spread over all months and eras. Each one must
    // encode back to exactly the same day number.
    for (double day = -693593; day <= 2958465; day += 997) {
        int y = 0, m = 0, d = 0;
        DecodeDate(day, y, m, d);
        ASSERT_EQ(EncodeDate(y, m, d), day) << y << "-" << m << "-" << d;
    }
    int y = 0, m = 0, d = 0;
    // The time fraction has no effect on the date: .999 of a day is still 2024-02-29.
    DecodeDate(45351.999, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
    // Days are taken with floor, not truncation. -1.25 lies in day -2, which is 1899-12-28;
    // truncation would give 1899-12-29.
    DecodeDate(-1.25, y, m, d);  // the day line is continuous: 6 p.m. of the day before -1
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991228);
}

TEST(DecodeTime, DateAndTimeAgreeAtTheEndOfADay) {
    // A hair before midnight rounds to the next day's 00:00:00.000 in both parts.
    const double value = EncodeDate(2024, 12, 31) + 1 - 1e-10;
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
    DecodeDate(value, y, m, d);
    DecodeTime(value, h, n, s, z);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20250101);
    EXPECT_EQ(h + n + s + z, 0);

    // The rounding is to the millisecond. 1e-10 of a day is about 9 microseconds, less than half a
    // millisecond, so the earlier value rounds up to midnight. 23:59:58.999 stays as it is.
    DecodeTime(EncodeDateTime(2024, 3, 5, 23, 59, 58, 999), h, n, s, z);
    EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + z, 235958999);
}

TEST(DecodeDate, RejectsValuesOutsideTheCalendar) {
    int y = 0, m = 0, d = 0;
    // NaN, a value too large for the calendar and anything before day -693593 (year 1) all throw.
    EXPECT_THROW(DecodeDate(NAN, y, m, d), EConvertError);
    EXPECT_THROW(DecodeDate(1e300, y, m, d), EConvertError);
    EXPECT_THROW(DecodeDate(-700000, y, m, d), EConvertError);
}

TEST(RoundToSecond, NearestSecond) {
    // 0.499 s rounds down and 0.500 s rounds up. At 23:59:59.600 the rounding carries into the
    // next date.
    const double base = EncodeDateTime(2024, 5, 17, 10, 30, 15);
    EXPECT_EQ(RoundToSecond(EncodeDateTime(2024, 5, 17, 10, 30, 15, 499)), RoundToSecond(base));
    EXPECT_EQ(RoundToSecond(EncodeDateTime(2024, 5, 17, 10, 30, 15, 500)),
              RoundToSecond(EncodeDateTime(2024, 5, 17, 10, 30, 16)));
    EXPECT_EQ(RoundToSecond(EncodeDateTime(2024, 5, 17, 23, 59, 59, 600)), EncodeDate(2024, 5, 18));
    // Idempotent: a rounded value stays where it is.
    EXPECT_EQ(RoundToSecond(RoundToSecond(base + 0.3 / 86400)), RoundToSecond(base));
}

TEST(Now, LocalTimeRoundedToTheSecond) {
    // Date() has no fraction. Now() may fall a day later if midnight passes between the two calls,
    // hence the bound of today + 2. Now() is already rounded, so its milliseconds are 0.
    const double today = Date();
    const double now = Now();
    EXPECT_EQ(today, std::floor(today));
    EXPECT_GE(now, today);
    EXPECT_LT(now, today + 2);
    EXPECT_EQ(now, RoundToSecond(now));
    int h = 0, n = 0, s = 0, z = 0;
    DecodeTime(now, h, n, s, z);
    EXPECT_EQ(z, 0);
}

TEST(FormatDateTime, PatternTable) {
    // 45 ms shows the millisecond tokens: zzz pads to three digits and z does not pad.
    const double value = EncodeDateTime(2024, 3, 5, 8, 7, 9, 45);
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"dd/mm/yyyy hh:nn", "05/03/2024 08:07"},
        {"dd/mm/yyyy hh:nn:ss", "05/03/2024 08:07:09"},
        {"hh:nn", "08:07"},
        {"d/m/yy", "5/3/24"},
        {"h:n:s", "8:7:9"},
        {"hh:mm", "08:07"},  // m right after an hour is the minute
        {"zzz", "045"},
        {"z", "45"},
        {"yyyymmdd", "20240305"},
        {"DD/MM/YYYY HH:NN", "05/03/2024 08:07"},
        {"'Dia' dd", "Dia 05"},
        {"\"h\"hh", "h08"},
        {"dd 'de' mm", "05 de 03"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.pattern, value), c.expected) << c.pattern;
}

// When the pattern shows seconds but not milliseconds, 23:59:59.600 rounds up and moves the date
// to the next day. A shown zzz keeps the exact time. A quoted 'zzz' is only literal text, so the
// value still rounds.
TEST(FormatDateTime, WholeSecondsUnlessMillisecondsAreShown) {
    const double value = EncodeDateTime(2024, 3, 5, 23, 59, 59, 600);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", value), "06/03/2024 00:00:00");
    EXPECT_EQ(FormatDateTime("hh:nn:ss.zzz", value), "23:59:59.600");
    EXPECT_EQ(FormatDateTime("hh:nn:ss 'zzz'", value), "00:00:00 zzz");
    EXPECT_EQ(DateTimeToStr(value), "06/03/2024");
    EXPECT_EQ(DateTimeToStr(EncodeDateTime(2024, 3, 5, 10, 30, 15, 500)), "05/03/2024 10:30:16");
}

// The error names the unknown token and the whole pattern it came from.
TEST(FormatDateTime, RejectsPatternsItDoesNotKnow) {
    try {
        FormatDateTime("ddd dd/mm", 45351);
        FAIL() << "accepted ddd";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), "Unsupported date format 'ddd' in 'ddd dd/mm'");
    }
    EXPECT_THROW(FormatDateTime("mmmm", 45351), EConvertError);
}

// Only an exact midnight leaves out the time. A value 1e-10 below midnight rounds up to midnight
// first, so it too prints as a date alone.
TEST(DateTimeToStr, LeavesOutMidnight) {
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(DateTimeToStr(EncodeDateTime(2024, 3, 5, 8, 7, 9)), "05/03/2024 08:07:09");
    EXPECT_EQ(DateTimeToStr(EncodeDateTime(2024, 3, 5, 0, 0, 1)), "05/03/2024 00:00:01");
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 6) - 1e-10), "06/03/2024");
    EXPECT_EQ(DateToStr(EncodeDateTime(2024, 3, 5, 8, 7, 9)), "05/03/2024");
}

// Day and month may have one or two digits and the year must have four. Spaces around the text are
// allowed. Any other text, including a time part, is rejected with the same message.
TEST(StrToDate, ReadsShortDates) {
    EXPECT_EQ(StrToDate("05/03/2024"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate("5/3/2024"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate(" 29/02/2024 "), EncodeDate(2024, 2, 29));
    const char* bad[] = {"",           "31/02/2024",  "05/03/24",    "05-03-2024", "05/03/2024 10:00",
                         "aa/bb/cccc", "05/03/20245", "005/03/2024", "05/03/",     "5//2024"};
    for (const char* text : bad) {
        try {
            StrToDate(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), std::string("'") + text + "' is not a valid date");
        }
    }
}

// The time follows a single space, as hours:minutes or hours:minutes:seconds; the hour may be one
// digit. A time with no date is rejected.
TEST(StrToDateTime, ReadsDateAndOptionalTime) {
    EXPECT_EQ(StrToDateTime("05/03/2024"), EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(StrToDateTime("05/03/2024 08:07"), EncodeDateTime(2024, 3, 5, 8, 7, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("05/03/2024 8:07:09"), EncodeDateTime(2024, 3, 5, 8, 7, 9));
    const char* bad[] = {
        "05/03/2024 25:00", "05/03/2024 08", "05/03/2024 08:07:", "05/03/2024T08:07", "05/03/2024 08:07:09:01",
        "05/03/2024 08:60", "08:07",         "31/04/2024 08:00"};
    for (const char* text : bad) {
        try {
            StrToDateTime(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), std::string("'") + text + "' is not a valid date and time");
        }
    }
}

TEST(StrToDateTime, ReadsBackWhatDateTimeToStrWrites) {
    // DateTimeToStr writes whole seconds, so reading it back gives the value rounded to the
    // second. For example, 2.000011 days is 0.95 s past midnight and comes back as 1 s.
    for (const double value : {45351.0, 45351.5, 45351.123456789, 36526.999, 2.000011}) {
        EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(value)), RoundToSecond(value)) << DateTimeToStr(value);
    }
}

class ChangedSeparators : public ::testing::Test {
protected:
    // The format settings are shared, so they are copied here and restored in TearDown. This way a
    // failed test does not leave changed separators for the tests after it.
    void SetUp() override { saved_ = formatSettings(); }
    void TearDown() override { formatSettings() = saved_; }

private:
    FormatSettings saved_;
};

// '/' and ':' in a pattern print the current separators, while a quoted '/' prints itself. The
// parser expects the current separators, so text with slashes is rejected.
TEST_F(ChangedSeparators, SlashAndColonPrintTheLocaleSeparators) {
    formatSettings().dateSeparator = '-';
    formatSettings().timeSeparator = '.';
    const double value = EncodeDateTime(2024, 3, 5, 8, 7, 9);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", value), "05-03-2024 08.07");
    EXPECT_EQ(FormatDateTime("dd'/'mm", value), "05/03");
    EXPECT_EQ(StrToDateTime("05-03-2024 08.07.09"), value);
    EXPECT_THROW(StrToDate("05/03/2024"), EConvertError);
}

}  // namespace
