/*
 * Does day arithmetic on epoch seconds and turns durations into text. The day comparisons reduce
 * both times to a day number through one shared division, so they agree on where a day starts. The
 * duration texts share one split into hours, minutes and seconds, which rounds to whole
 * milliseconds first and throws on NaN or overlong input. No state is kept between calls; whatever
 * depends on the present reads the system clock anew.
 */
#include "kit/TimeUtils.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"

#include <cmath>
#include <cstdlib>

namespace game {

namespace {

using namespace std::chrono;

std::int64_t DayNumber(std::int64_t seconds) {
    return seconds / TimeUtils::Day_Seconds;
}

// A duration in whole milliseconds, halves away from zero; durations beyond the 64-bit tick range throw.
std::int64_t DurationMilliseconds(double seconds) {
    // Must come before the range test: NaN compares false with everything, so it would pass that
    // test and reach the integer cast, which is undefined for it.
    if (std::isnan(seconds)) {
        throw engine::ArgumentError("TimeSpan does not accept floating point Not-a-Number values.", "");
    }
    const double milliseconds = seconds * 1000.0;
    // The duration type counts 100 ns ticks in 64 bits.
    if (std::fabs(milliseconds) > 922337203685477.0) {
        throw engine::OverflowError("TimeSpan overflowed because the duration is too long.");
    }
    // The cast truncates toward zero, so half a unit is added away from zero first: 1.5 becomes 2
    // and -1.5 becomes -2.
    return static_cast<std::int64_t>(milliseconds + (milliseconds >= 0 ? 0.5 : -0.5));
}

struct Fields {
    std::int64_t hours;   // days included
    std::int64_t minutes; // within the hour
    std::int64_t seconds; // within the minute
};

// Divides the rounded milliseconds: 3725 s is 3725000 ms, giving 1 hour, 62 % 60 = 2 minutes and
// 3725 % 60 = 5 seconds. A negative duration gives parts that are negative or zero.
Fields Split(double seconds) {
    const std::int64_t ms = DurationMilliseconds(seconds);
    return {ms / 3600000, ms / 60000 % 60, ms / 1000 % 60};
}

} // namespace

std::int64_t TimeUtils::GetCurrentUTCSeconds() {
    return duration_cast<std::chrono::seconds>(system_clock::now() - Epoch).count();
}

std::int64_t TimeUtils::GetTomorrowUTCSeconds() {
    // At 90000 the day number is 1, so the result is 2 * 86400 = 172800; exactly at midnight it is
    // still a full day ahead.
    return (DayNumber(GetCurrentUTCSeconds()) + 1) * Day_Seconds;
}

std::int64_t TimeUtils::GetCurrentUTCMilliSeconds() {
    return GetUTCMilliSecondsByDateTime(time_point_cast<milliseconds>(system_clock::now()));
}

std::int64_t TimeUtils::GetUTCMilliSecondsByDateTime(DateTime time) {
    return duration_cast<milliseconds>(time - Epoch).count();
}

TimeUtils::DateTime TimeUtils::FromEpochSeconds(double totalSeconds) {
    // 0001-01-01 and 9999-12-31 23:59:59.999 in seconds from the epoch.
    constexpr double kFirst = -62135596800.0;
    constexpr double kLast = 253402300799.999;
    // Written as a negated range so that NaN, which fails both comparisons, throws too.
    if (!(totalSeconds >= kFirst && totalSeconds <= kLast)) {
        throw engine::ArgumentOutOfRangeError("The added or subtracted value results in an un-representable "
                                              "DateTime.",
                                              "value");
    }
    const auto offset = milliseconds(static_cast<std::int64_t>(std::llround(totalSeconds * 1000.0)));
    return Epoch + offset;
}

int TimeUtils::GetYMDDate(std::int64_t totalSeconds) {
    // Flooring puts times before the epoch on their own date: -1 gives 19691231, not 19700101.
    const year_month_day date{floor<days>(FromEpochSeconds(static_cast<double>(totalSeconds)))};
    return static_cast<int>(date.year()) * 10000 +
           static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(date.day()));
}

bool TimeUtils::IsSameDay(std::int64_t day1, std::int64_t day2) {
    return DayNumber(day1) == DayNumber(day2);
}

bool TimeUtils::IsToday(std::int64_t dayToCompare) {
    return IsSameDay(GetCurrentUTCSeconds(), dayToCompare);
}

bool TimeUtils::IsBeforeToday(std::int64_t dayToCompare) {
    const std::int64_t now = GetCurrentUTCSeconds();
    return DayNumber(dayToCompare) < DayNumber(now) && dayToCompare < now;
}

bool TimeUtils::IsNextDay(std::int64_t lastTime, std::int64_t currentTime) {
    // Any later day counts, not just the following one, and the gap may be a single second: 86399
    // to 86400 is true.
    return DayNumber(lastTime) != DayNumber(currentTime) && lastTime < currentTime;
}

bool TimeUtils::IsNextDay(std::int64_t lastTime) {
    return IsNextDay(lastTime, GetCurrentUTCSeconds());
}

std::int64_t TimeUtils::GetDaysBetween(std::int64_t day1, std::int64_t day2) {
    // Counts day boundaries, not elapsed time: 86399 and 86400 are 1 apart, 0 and 86399 are 0
    // apart.
    return std::llabs(DayNumber(day1) - DayNumber(day2));
}

double TimeUtils::GetMinutesBetween(std::int64_t day1, std::int64_t day2) {
    // The fraction is kept: 90 seconds apart gives 1.5.
    return std::fabs(static_cast<double>(day1 - day2)) / 60.0;
}

std::int64_t TimeUtils::HourToSeconds(double hour) {
    return static_cast<std::int64_t>(hour * Hour_To_Second);
}

// Formed in 64 bits: a 32-bit product would wrap beyond 24855 days.
std::int64_t TimeUtils::DayToSeconds(int day) {
    return static_cast<std::int64_t>(day) * Day_To_Second;
}

std::string TimeUtils::FormatDurationHMS(double timeSpan, bool withUnit) {
    // Negative input becomes zero here, but NaN fails the comparison and throws in `Split`.
    const Fields f = Split(timeSpan <= 0.0 ? 0.0 : timeSpan);
    return engine::Format(withUnit ? "{0:D2}h {1:D2}m {2:D2}s" : "{0:D2}:{1:D2}:{2:D2}", f.hours, f.minutes,
                          f.seconds);
}

std::string TimeUtils::FormatDurationHM(double timeSpan) {
    // Leftover seconds are dropped, not rounded: 3599 s shows 59 minutes.
    const Fields f = Split(timeSpan);
    return engine::Format("{0:N0}h {1:N0}m", f.hours, f.minutes);
}

std::string TimeUtils::FormatDurationMS(double timeSpan) {
    const Fields f = Split(timeSpan);
    return engine::Format("{0:D2}:{1:D2}", f.hours * 60 + f.minutes, f.seconds);
}

} // namespace game
