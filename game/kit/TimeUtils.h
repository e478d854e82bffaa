#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace game {

/// Time arithmetic on whole seconds since 1970-01-01 00:00 UTC, and duration texts. UTC throughout.
class TimeUtils {
public:
    /// A moment in time, to the millisecond (the clock's own nanoseconds reach only the years 1678 to 2262).
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

    /// 1970-01-01 00:00:00.000 UTC.
    static constexpr DateTime Epoch{};
    static constexpr int Hour_To_Second = 3600;
    static constexpr int Day_To_Second = 86400;
    static constexpr std::int64_t Day_Seconds = 86400;
    static constexpr std::int64_t Day_Milliseconds = 86400000;

    /// Whole seconds since `Epoch` now.
    static std::int64_t GetCurrentUTCSeconds();
    /// The start of the next UTC day, in seconds since `Epoch`.
    static std::int64_t GetTomorrowUTCSeconds();
    /// Whole milliseconds since `Epoch` now.
    static std::int64_t GetCurrentUTCMilliSeconds();
    /// Whole milliseconds from `Epoch` to `time`.
    static std::int64_t GetUTCMilliSecondsByDateTime(DateTime time);
    /// `Epoch` plus `totalSeconds`, to the nearest millisecond; throws `ArgumentOutOfRangeError` beyond
    /// the years 1 to 9999.
    static DateTime FromEpochSeconds(double totalSeconds);
    /// Year * 10000 + month * 100 + day of the UTC date at `totalSeconds`.
    static int GetYMDDate(std::int64_t totalSeconds);

    /// Whether both times fall on the same UTC day.
    static bool IsSameDay(std::int64_t day1, std::int64_t day2);
    /// Whether the time falls on today's UTC day.
    static bool IsToday(std::int64_t dayToCompare);
    /// Whether the time lies before today's UTC day.
    static bool IsBeforeToday(std::int64_t dayToCompare);
    /// Whether `currentTime` is later than `lastTime` and on another UTC day.
    static bool IsNextDay(std::int64_t lastTime, std::int64_t currentTime);
    /// `IsNextDay(lastTime, now)`.
    static bool IsNextDay(std::int64_t lastTime);
    /// Whole UTC days between the two days.
    static std::int64_t GetDaysBetween(std::int64_t day1, std::int64_t day2);
    /// Minutes between the two times.
    static double GetMinutesBetween(std::int64_t day1, std::int64_t day2);
    /// `hour` hours in whole seconds, truncated toward zero.
    static std::int64_t HourToSeconds(double hour);
    /// `day` days in seconds.
    static std::int64_t DayToSeconds(int day);

    /// "01h 02m 05s" with units, else "01:02:05"; hours include whole days; zero or less gives zeros.
    static std::string FormatDurationHMS(double timeSpan, bool withUnit);
    /// "1,234h 5m": hours and minutes with digit groups.
    static std::string FormatDurationHM(double timeSpan);
    /// "62:05": minutes (days and hours included) and seconds.
    static std::string FormatDurationMS(double timeSpan);
};

} // namespace game
