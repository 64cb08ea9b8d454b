/*
 * Both types wrap a single signed 64-bit tick count, one as a length of time and the other as a
 * moment, so adding, subtracting and comparing are plain integer operations. Clock fields come
 * from division and remainder on that count, while year, month and day need the calendar
 * conversion in the source file. Values are never changed in place: each Add returns a new one.
 */
#pragma once
// Calendar date and time of day (local, no zone), counted in 100 ns ticks from 0001-01-01 on the
// proleptic Gregorian calendar, with the arithmetic the progress features need.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A length of time, which may be negative. The 64-bit count reaches about 29,000 years either way,
// and nothing here checks for overflow.
struct TimeSpan {
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

    int64_t ticks = 0;

    // The factories take fractions and cut towards zero to whole ticks: FromSeconds(1.5) is
    // 15,000,000 ticks.
    static constexpr TimeSpan FromDays(double d) { return {static_cast<int64_t>(d * kTicksPerDay)}; }
    static constexpr TimeSpan FromHours(double h) { return {static_cast<int64_t>(h * kTicksPerHour)}; }
    static constexpr TimeSpan FromMinutes(double m) { return {static_cast<int64_t>(m * kTicksPerMinute)}; }
    static constexpr TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * kTicksPerSecond)}; }
    static constexpr TimeSpan FromMilliseconds(double ms) {
        return {static_cast<int64_t>(ms * kTicksPerMillisecond)};
    }

    // The Total functions give the whole span in one unit, while the plain ones give the part a
    // clock would show. For 90 minutes TotalHours is 1.5, Hours is 1 and Minutes is 30.
    constexpr double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }
    constexpr int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    // The remainder keeps the sign, so minus 90 minutes reads as -1 hour and -30 minutes.
    constexpr int Hours() const { return static_cast<int>((ticks / kTicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / kTicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks / kTicksPerMillisecond) % 1000); }

    constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    constexpr TimeSpan operator-() const { return {-ticks}; }
    // The default comparison covers equality as well and orders spans by ticks.
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

// DayOfWeekValue casts a remainder of 0 to 6 to this type, so the order and the start at Sunday
// must stay.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A default value is tick 0, midnight on 0001-01-01. The clock fields and Date assume a count that
// is not negative.
struct DateTime {
    int64_t ticks = 0;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // Unix seconds (UTC) seen as local civil time of the given offset from UTC, in seconds.
    static DateTime FromUnixSeconds(double unixSeconds, int64_t utcOffsetSeconds = 0);
    // Accepts years 1 to 9999 and knows leap years, so February 29 passes for 2024 but not for
    // 2023.
    static bool IsValidDate(int year, int month, int day);
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    // Each of these three repeats the full conversion from the day number; keep the result when it
    // is needed often.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks / TimeSpan::kTicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks / TimeSpan::kTicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks / TimeSpan::kTicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks / TimeSpan::kTicksPerMillisecond) % 1000); }
    DayOfWeek DayOfWeekValue() const;
    int DayOfYear() const;
    // Date and TimeOfDay split the count at midnight, and adding them gives the original moment
    // back.
    DateTime Date() const { return {ticks - ticks % TimeSpan::kTicksPerDay}; }
    TimeSpan TimeOfDay() const { return {ticks % TimeSpan::kTicksPerDay}; }

    DateTime Add(TimeSpan s) const { return {ticks + s.ticks}; }
    // A day here is exactly 24 hours of ticks, with no daylight saving, and fractions count: 0.5
    // adds 12 hours.
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddMonths(int months) const;
    // Goes through AddMonths and so shares its day limit: 2024-02-29 plus one year is 2025-02-28.
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    // Two moments differ by a span, negative when the right one is later; a moment and a span give
    // a moment.
    constexpr TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
    constexpr DateTime operator+(TimeSpan s) const { return {ticks + s.ticks}; }
    constexpr DateTime operator-(TimeSpan s) const { return {ticks - s.ticks}; }
    constexpr auto operator<=>(const DateTime&) const = default;

    // Fixed invariant patterns of "dd", "MM", "yyyy", "HH", "mm", "ss", "fff"; every other character
    // is literal. Parse needs the text to match the pattern exactly and the date to be valid.
    std::string Format(std::string_view pattern) const;
    // Empty on any mismatch, so test the result before using it.
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);
};

}  // namespace platform
