/*
 * Converts between tick counts and calendar fields, and between dates and text. Two helpers carry
 * the calendar arithmetic: one turns a date into a day number counted from 0001-01-01 as day 0,
 * the other reverses it. The getters, AddMonths and Format all go through them, while Parse checks
 * its fields before building a value with FromParts.
 */
#include "platform/core/DateTime.h"

#include <cstdio>

namespace platform {
namespace {

// Days from 0001-01-01 to the civil date (proleptic Gregorian), after H. Hinnant's algorithms.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, so a leap day comes last and
    // never shifts the months after it.
    y -= m <= 2;
    // The calendar repeats every 400 years, or 146097 days. Subtracting 399 first makes the
    // division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before each month: 0, 31, 61, 92
    // and so on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t fromEpoch1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return fromEpoch1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    // Moves the origin to 0000-03-01, where the shifted years start.
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. For 2024-02-29 doe is 8765, which alone
    // would give year 24; less 6 it gives 23, the shifted year that began in March 2023.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

}  // namespace

bool DateTime::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for a month outside 1 to 12 also keeps the table index in range.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool DateTime::IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

// Nothing is checked here: a surplus day, hour or second carries over, so April 31 becomes May 1.
// Use IsValidDate first for dates from outside.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return {days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
            minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
            millisecond * TimeSpan::kTicksPerMillisecond};
}

DateTime DateTime::FromUnixSeconds(double unixSeconds, int64_t utcOffsetSeconds) {
    const int64_t epochTicks = 719162LL * TimeSpan::kTicksPerDay;
    // The offset is added before scaling, so 0 with an offset of 25200 gives 1970-01-01 07:00.
    // Fractions of a tick are cut off.
    return {epochTicks + static_cast<int64_t>((unixSeconds + static_cast<double>(utcOffsetSeconds)) *
                                              TimeSpan::kTicksPerSecond)};
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks / TimeSpan::kTicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks / TimeSpan::kTicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks / TimeSpan::kTicksPerDay, y, m, d);
    return d;
}

DayOfWeek DateTime::DayOfWeekValue() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((ticks / TimeSpan::kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int y = Year();
    // The difference from January 1 is zero-based, hence the 1 added: 2024-02-29 is 59 days later
    // and gives 60.
    return static_cast<int>(ticks / TimeSpan::kTicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    CivilFromDays(ticks / TimeSpan::kTicksPerDay, y, m, d);
    // Months are counted from zero across years, so the division splits them cleanly: January 2024
    // less one month is 24287, which is year 2023, month 12.
    int total = (y * 12 + (m - 1)) + months;
    int ny = total / 12, nm = total % 12 + 1;
    // The day is cut to the length of the new month: January 31 plus one month is February 29 in
    // 2024 and February 28 in 2023.
    int nd = d > DaysInMonth(ny, nm) ? DaysInMonth(ny, nm) : d;
    return FromParts(ny, nm, nd).Add(TimeOfDay());
}

std::string DateTime::Format(std::string_view pattern) const {
    std::string out;
    char buf[8];
    for (size_t i = 0; i < pattern.size();) {
        // Near the end substr returns a shorter piece, which simply fails to match. Tokens are
        // found anywhere, so literal words must not contain one: the "mm" in "comma" would become
        // the minute.
        auto starts = [&](std::string_view token) { return pattern.substr(i, token.size()) == token; };
        if (starts("yyyy")) {
            std::snprintf(buf, sizeof buf, "%04d", Year());
            out += buf;
            i += 4;
        } else if (starts("fff")) {
            std::snprintf(buf, sizeof buf, "%03d", Millisecond());
            out += buf;
            i += 3;
        } else if (starts("dd") || starts("MM") || starts("HH") || starts("mm") || starts("ss")) {
            int v = starts("dd")   ? Day()
                    : starts("MM") ? Month()
                    : starts("HH") ? Hour()
                    : starts("mm") ? Minute()
                                   : Second();
            std::snprintf(buf, sizeof buf, "%02d", v);
            out += buf;
            i += 2;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
    // Fields that the pattern leaves out keep these values, so a time-only pattern gives a time on
    // 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, ms = 0;
    size_t t = 0;
    auto digits = [&](size_t n, int& out) {
        // The length is tested before any character is read; the output and the position change
        // only when all n digits are there. Signs and spaces fail.
        if (t + n > text.size()) return false;
        int v = 0;
        for (size_t k = 0; k < n; ++k) {
            char c = text[t + k];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        out = v;
        t += n;
        return true;
    };
    for (size_t i = 0; i < pattern.size();) {
        auto starts = [&](std::string_view token) { return pattern.substr(i, token.size()) == token; };
        bool ok = true;
        if (starts("yyyy")) {
            ok = digits(4, year);
            i += 4;
        } else if (starts("fff")) {
            ok = digits(3, ms);
            i += 3;
        } else if (starts("dd")) {
            ok = digits(2, day);
            i += 2;
        } else if (starts("MM")) {
            ok = digits(2, month);
            i += 2;
        } else if (starts("HH")) {
            ok = digits(2, hour);
            i += 2;
        } else if (starts("mm")) {
            ok = digits(2, minute);
            i += 2;
        } else if (starts("ss")) {
            ok = digits(2, second);
            i += 2;
        } else {
            ok = t < text.size() && text[t] == pattern[i];
            ++t;
            ++i;
        }
        if (!ok) return std::nullopt;
    }
    // Text left over after the pattern is a failure too.
    if (t != text.size()) return std::nullopt;
    // Checked only now because the longest valid day depends on month and year, which may come
    // later in the pattern. Three digits cannot exceed 999, so milliseconds need no test.
    if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return FromParts(year, month, day, hour, minute, second, ms);
}

}  // namespace platform
