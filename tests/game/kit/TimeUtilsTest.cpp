/*
 * Pins down how TimeUtils formats durations, compares days and converts between epoch seconds,
 * dates and milliseconds. Days are counted in UTC from the epoch, so a midnight is a multiple of
 * Day_Seconds, and many cases sit one second to either side of one. Tests that read the clock keep
 * the value in a variable and check relations to it, such as tomorrow being at most a day away.
 */
#include "kit/TimeUtils.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <string>

namespace game {
namespace {

TEST(TimeUtils, DurationFormats) {
    struct Case {
        double seconds;
        std::string hmsUnits, hms, hm, ms;
    };
    // 3725 s is 1 h, 2 min and 5 s. The HMS forms show negative input as zero, while HM and MS put
    // the sign on each part that is not zero. Hours run on past 24 and the minutes of MS past 60,
    // and only HM groups thousands.
    const Case cases[] = {
        {3725.0, "01h 02m 05s", "01:02:05", "1h 2m", "62:05"},
        {-5.0, "00h 00m 00s", "00:00:00", "0h 0m", "00:-05"},
        {0.0, "00h 00m 00s", "00:00:00", "0h 0m", "00:00"},
        {90000.0, "25h 00m 00s", "25:00:00", "25h 0m", "1500:00"},
        {1234.0 * 3600 + 5 * 60, "1234h 05m 00s", "1234:05:00", "1,234h 5m", "74045:00"},
        {59.9996, "00h 01m 00s", "00:01:00", "0h 1m", "01:00"}, // to the nearest millisecond
        {-3725.0, "00h 00m 00s", "00:00:00", "-1h -2m", "-62:-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::FormatDurationHMS(c.seconds, true), c.hmsUnits) << c.seconds;
        EXPECT_EQ(TimeUtils::FormatDurationHMS(c.seconds, false), c.hms) << c.seconds;
        EXPECT_EQ(TimeUtils::FormatDurationHM(c.seconds), c.hm) << c.seconds;
        EXPECT_EQ(TimeUtils::FormatDurationMS(c.seconds), c.ms) << c.seconds;
    }
}

TEST(TimeUtils, DurationsBeyondTheTickRangeThrow) {
    EXPECT_THROW(TimeUtils::FormatDurationMS(1e300), engine::OverflowError);
    // NaN counts as a bad argument, whereas a huge finite value overflows.
    EXPECT_THROW(TimeUtils::FormatDurationHMS(std::nan(""), true), engine::ArgumentError);
}

TEST(TimeUtils, GroupingIgnoresTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const std::string text = TimeUtils::FormatDurationHM(1234567.0 * 3600);
    // Put back before anything else runs, since the locale is shared by the whole process.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, "1,234,567h 0m");
}

TEST(TimeUtils, IsNextDayNeedsALaterTimeOnAnotherDay) {
    constexpr std::int64_t day = TimeUtils::Day_Seconds;
    // The second before a midnight, the midnight itself, an hour into that day, and two seconds
    // before the next midnight. Only the first reaches a new day when one second is added.
    for (std::int64_t t : {day * 19000 - 1, day * 19000, day * 19000 + 3600, day * 19001 - 2}) {
        EXPECT_EQ(TimeUtils::IsNextDay(t, t + 1), (t + 1) % day == 0) << t;
        // This is another day too, but an earlier one, so it does not count as next.
        EXPECT_FALSE(TimeUtils::IsNextDay(t + day, t)) << t;
    }
    EXPECT_TRUE(TimeUtils::IsNextDay(0, 3 * day));
    const std::int64_t now = TimeUtils::GetCurrentUTCSeconds();
    EXPECT_TRUE(TimeUtils::IsNextDay(now - day));
    EXPECT_FALSE(TimeUtils::IsNextDay(now + day));
}

TEST(TimeUtils, DaysAndDates) {
    // The date is packed into one number as year * 10000 + month * 100 + day.
    EXPECT_EQ(TimeUtils::GetYMDDate(0), 19700101);
    EXPECT_EQ(TimeUtils::GetYMDDate(1706659200), 20240131); // 2024-01-31 00:00 UTC
    EXPECT_EQ(TimeUtils::GetYMDDate(1706745599), 20240131);
    // The second before the epoch belongs to the previous day, so the day must be rounded down,
    // not toward zero.
    EXPECT_EQ(TimeUtils::GetYMDDate(-1), 19691231);
    EXPECT_TRUE(TimeUtils::IsSameDay(86400, 172799));
    EXPECT_FALSE(TimeUtils::IsSameDay(86399, 86400));
    // 7 days and 5 s count as 7 whole days, whichever argument is the later one.
    EXPECT_EQ(TimeUtils::GetDaysBetween(86400 * 10 + 5, 86400 * 3), 7);
    EXPECT_EQ(TimeUtils::GetDaysBetween(86400 * 3, 86400 * 10 + 5), 7);
    EXPECT_DOUBLE_EQ(TimeUtils::GetMinutesBetween(0, 90), 1.5);
    EXPECT_EQ(TimeUtils::HourToSeconds(1.5), 5400);
    EXPECT_EQ(TimeUtils::HourToSeconds(-0.0005), -1); // -1.8 s toward zero
    EXPECT_EQ(TimeUtils::DayToSeconds(2), 172800);
    // One day fewer, 2147472000 s, would still fit in 32 bits.
    EXPECT_EQ(TimeUtils::DayToSeconds(24856), std::int64_t{2147558400}); // past the 32-bit range
    EXPECT_THROW(TimeUtils::FromEpochSeconds(1e20), engine::ArgumentOutOfRangeError);
}

TEST(TimeUtils, NowAndTomorrowAgree) {
    const std::int64_t now = TimeUtils::GetCurrentUTCSeconds();
    const std::int64_t tomorrow = TimeUtils::GetTomorrowUTCSeconds();
    EXPECT_EQ(tomorrow % TimeUtils::Day_Seconds, 0);
    EXPECT_GT(tomorrow, now);
    // At midnight exactly, tomorrow is a full day away, hence the inclusive bound.
    EXPECT_LE(tomorrow - now, TimeUtils::Day_Seconds);
    EXPECT_TRUE(TimeUtils::IsToday(now));
    EXPECT_TRUE(TimeUtils::IsBeforeToday(now - TimeUtils::Day_Seconds));
    EXPECT_FALSE(TimeUtils::IsBeforeToday(now));
    // The clock is read again here, so a small difference is allowed.
    EXPECT_NEAR(static_cast<double>(TimeUtils::GetCurrentUTCMilliSeconds() / 1000), static_cast<double>(now),
                2.0);
    // 1234.5 ms comes out as 1235, so the fraction is rounded and not cut off.
    EXPECT_EQ(TimeUtils::GetUTCMilliSecondsByDateTime(TimeUtils::FromEpochSeconds(1.2345)), 1235);
}

TEST(TimeUtils, DatesCoverTheYearsOneTo9999AndNothingBeyond) {
    constexpr std::int64_t first = -62135596800; // 0001-01-01 00:00:00
    constexpr std::int64_t last = 253402300799;  // 9999-12-31 23:59:59
    // Year 1 packs to 1 * 10000 + 101, with no leading zeros.
    EXPECT_EQ(TimeUtils::GetYMDDate(first), 10101);
    EXPECT_EQ(TimeUtils::GetYMDDate(last), 99991231);
    EXPECT_THROW(TimeUtils::GetYMDDate(first - 1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(TimeUtils::GetYMDDate(last + 1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(TimeUtils::FromEpochSeconds(std::nan("")), engine::ArgumentOutOfRangeError);
    // A signed 64-bit count of nanoseconds reaches only about 292 years from the epoch, so this
    // round trip needs a time type with a coarser unit or a wider count.
    EXPECT_EQ(
        TimeUtils::GetUTCMilliSecondsByDateTime(TimeUtils::FromEpochSeconds(static_cast<double>(first))),
        first * 1000);
}

TEST(TimeUtils, EarlierTodayIsNotBeforeToday) {
    const std::int64_t now = TimeUtils::GetCurrentUTCSeconds();
    const std::int64_t startOfToday = now - now % TimeUtils::Day_Seconds;
    if (startOfToday == now) {
        GTEST_SKIP() << "run at midnight: there is no earlier today";
    }
    EXPECT_FALSE(TimeUtils::IsBeforeToday(startOfToday));
    EXPECT_FALSE(TimeUtils::IsBeforeToday(now - 1));
    EXPECT_TRUE(TimeUtils::IsBeforeToday(startOfToday - 1)) << "the last second of yesterday";
    EXPECT_FALSE(TimeUtils::IsBeforeToday(now + TimeUtils::Day_Seconds));
}

} // namespace
} // namespace game
