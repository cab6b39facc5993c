/*
 * Converts between millisecond instants, ISO 8601 texts, UTC days and local calendar days, and
 * formats them for display. UTC arithmetic uses std::chrono civil days. Local-time work goes
 * through localTm, which reads the local clock at an instant, and localInstant, which finds the
 * instant at which the local clock shows a given time. The bounds of days and months come from a
 * pair of localInstant calls: one for the start, and one for the next start minus one millisecond.
 * Passing out-of-range day or month numbers lets mktime carry them into the next month or year.
 */
#include "core/common/dates.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/platform/local_clock.h"

namespace koralis {
namespace {

using namespace std::chrono;

// Division that rounds toward negative infinity, unlike C++ division. For -1500 / 1000, the
// quotient is -1 and the remainder is nonzero with differing signs, which gives -2.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Reads exactly `count` decimal digits. `pos` advances only on success. A non-digit fails, even
// though `value` may already hold the digits read before it.
bool readDigits(std::string_view text, std::size_t& pos, int count, int& value) {
    if (pos + count > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

// year_month_day::ok refuses days that do not exist, such as 2025-02-30 or month 13.
bool validDate(int year, int month, int day) {
    return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                          std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

// Days since 1970-01-01 in UTC, negative before that day.
std::int64_t daysFromCivil(int year, int month, int day) {
    return sys_days{std::chrono::year{year} / month / day}.time_since_epoch().count();
}

// Flooring puts an instant just before a second into that earlier second: -1 ms is read as second
// -1 (23:59:59), not as second 0.
std::tm localTm(Instant instant) { return localClockAt(static_cast<std::time_t>(floorDiv(instant.ms, 1000))); }

// The instant at which the local clock reads that day and time. The clock time goes into mktime
// itself: on a day whose offset changes (daylight saving), adding it to local midnight would be
// an hour off for every time after the change.
std::optional<Instant> localInstant(int year, int month, int day, int hour = 0, int minute = 0,
                                    int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime work out whether daylight saving applies at that clock time.
    tm.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&tm);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    // When the clocks go back, the repeated clock times name two instants; the page takes the
    // first, mktime may give the second. (mktime has normalised `tm` to the clock it chose.)
    for (const std::time_t back : {3600, 1800, 7200}) {
        const std::time_t earlier = seconds - back;
        const std::tm check = localClockAt(earlier);
        if (check.tm_mday == tm.tm_mday && check.tm_hour == tm.tm_hour && check.tm_min == tm.tm_min &&
            check.tm_sec == tm.tm_sec) {
            return Instant{static_cast<std::int64_t>(earlier) * 1000};
        }
    }
    return Instant{static_cast<std::int64_t>(seconds) * 1000};
}

}  // namespace

Instant nowInstant() {
    return Instant{duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()};
}

bool isDateInstant(Instant instant) {
    return instant.ms >= -MAX_INSTANT_MS && instant.ms <= MAX_INSTANT_MS;
}

std::optional<Instant> instantFromMs(double ms) {
    // Checked before the conversion: a double beyond the range of std::int64_t has no integer.
    if (!(std::fabs(ms) <= static_cast<double>(MAX_INSTANT_MS))) return std::nullopt;
    return Instant{static_cast<std::int64_t>(ms)};
}

std::string isoUtcText(Instant instant) {
    std::string text;
    appendIsoUtcText(text, instant);
    return text;
}

void appendIsoUtcText(std::string& out, Instant instant) {
    // Floor division keeps msOfDay within 0–86 399 999 for instants before 1970: -1 ms gives day
    // -1 and msOfDay 86 399 999, so the text is 1969-12-31T23:59:59.999Z.
    const std::int64_t days = floorDiv(instant.ms, 86'400'000);
    const std::int64_t msOfDay = instant.ms - days * 86'400'000;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    const int year = static_cast<int>(ymd.year());
    if (year < 0 || year > 9999) {
        // Outside the four-digit years the backup and the page never meet; keep the plain form.
        char buffer[96];
        const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", year,
                                    static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                                    static_cast<long long>(msOfDay / 3'600'000),
                                    static_cast<long long>(msOfDay / 60'000 % 60),
                                    static_cast<long long>(msOfDay / 1000 % 60),
                                    static_cast<long long>(msOfDay % 1000));
        out.append(buffer, static_cast<std::size_t>(n));
        return;
    }
    // Written digit by digit: a backup formats a few million of these.
    char text[] = "0000-00-00T00:00:00.000Z";
    // Writes `value` into exactly `width` places, from right to left. The values here are never
    // negative.
    auto put = [&text](int at, std::int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            text[at + i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(0, year, 4);
    put(5, static_cast<unsigned>(ymd.month()), 2);
    put(8, static_cast<unsigned>(ymd.day()), 2);
    put(11, msOfDay / 3'600'000, 2);
    put(14, msOfDay / 60'000 % 60, 2);
    put(17, msOfDay / 1000 % 60, 2);
    put(20, msOfDay % 1000, 3);
    // 24 characters: the template without its terminating null.
    out.append(text, 24);
}

std::optional<Instant> parseInstant(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0;
    // Short-circuit order matters here. Each separator is checked for presence before it is read,
    // and `pos++` passes it only when the previous field was read whole.
    if (!readDigits(text, pos, 4, year) || pos >= text.size() || text[pos++] != '-' ||
        !readDigits(text, pos, 2, month) || pos >= text.size() || text[pos++] != '-' ||
        !readDigits(text, pos, 2, day) || !validDate(year, month, day)) {
        return std::nullopt;
    }
    const std::int64_t dayMs = daysFromCivil(year, month, day) * 86'400'000;
    if (pos == text.size()) return Instant{dayMs};  // a day alone is 00:00 UTC

    // ISO's "T" or a space may separate the date from the time.
    if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
    ++pos;
    int hour = 0, minute = 0, second = 0, millis = 0;
    if (!readDigits(text, pos, 2, hour) || pos >= text.size() || text[pos++] != ':' ||
        !readDigits(text, pos, 2, minute)) {
        return std::nullopt;
    }
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!readDigits(text, pos, 2, second)) return std::nullopt;
        // Any number of fraction digits is allowed, but only the first three count: "5" gives 500
        // and "12345" gives 123.
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            int digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                if (digits < 3) millis = millis * 10 + (text[pos] - '0');
                ++digits;
                ++pos;
            }
            if (digits == 0) return std::nullopt;
            for (int d = digits; d < 3; ++d) millis *= 10;
        }
    }
    // Hour 24 is accepted only as 24:00:00.000. Its clockMs of 86 400 000 then lands on the next
    // day's midnight.
    if (hour > 24 || minute > 59 || second > 59 || (hour == 24 && (minute || second || millis))) {
        return std::nullopt;
    }
    const std::int64_t clockMs = ((hour * 60LL + minute) * 60 + second) * 1000 + millis;
    if (pos == text.size()) {
        // No zone: local time, as a date-time text without zone is read by the page.
        const auto local = localInstant(year, month, day, hour, minute, second);
        if (!local) return std::nullopt;
        return Instant{local->ms + millis};
    }
    // "Z" must be the last character.
    if (text[pos] == 'Z' && pos + 1 == text.size()) return Instant{dayMs + clockMs};
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    const int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int offsetHours = 0, offsetMinutes = 0;
    if (!readDigits(text, pos, 2, offsetHours)) return std::nullopt;
    // The colon is optional, so "+0300" and "+03:00" are both read.
    if (pos < text.size() && text[pos] == ':') ++pos;
    if (!readDigits(text, pos, 2, offsetMinutes) || pos != text.size()) return std::nullopt;
    // Subtracting the offset gives UTC: 2025-12-14T09:00+03:00 becomes 06:00Z.
    const std::int64_t offsetMs = sign * (offsetHours * 60LL + offsetMinutes) * 60'000;
    return Instant{dayMs + clockMs - offsetMs};
}

// The first ten characters are the YYYY-MM-DD part of a four-digit-year text.
std::string utcDayText(Instant instant) { return isoUtcText(instant).substr(0, 10); }

std::string todayUtcDayText() { return utcDayText(nowInstant()); }

std::optional<Instant> utcDayStart(std::string_view day) {
    // Exactly ten characters, so that a date-time text is refused here even though parseInstant
    // reads it.
    if (day.size() != 10) return std::nullopt;
    return parseInstant(day);
}

std::optional<LocalDayBounds> localDayBounds(std::string_view day) {
    const auto utcMidnight = utcDayStart(day);
    if (!utcMidnight) return std::nullopt;
    // With UTC+3, 00:00 UTC of 2025-12-14 is 03:00 local on the 14th, which gives the bounds of
    // the 14th. With UTC−5 it is 19:00 on the 13th, which gives the bounds of the 13th.
    return localDayOf(*utcMidnight);
}

std::optional<LocalDayBounds> localDayOf(Instant instant) {
    if (!isDateInstant(instant)) return std::nullopt;
    const std::tm tm = localTm(instant);
    // tm_mday + 1 may pass the month's end, and mktime carries it over: 31 December becomes 1
    // January. Taking the next start minus 1 ms also gives the right end for days of 23 or 25
    // hours.
    const auto start = localInstant(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    const auto next = localInstant(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday + 1);
    if (!start || !next) return std::nullopt;
    return LocalDayBounds{*start, Instant{next->ms - 1}};
}

LocalDayBounds localDayAround(Instant instant) {
    const std::tm tm = localTm(instant);
    const auto start = localInstant(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    const auto next = localInstant(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday + 1);
    // When mktime cannot place a bound, the instant itself stands in for it.
    return LocalDayBounds{start.value_or(instant), Instant{next.value_or(instant).ms - 1}};
}

LocalDayBounds localMonthAround(Instant instant) {
    const std::tm tm = localTm(instant);
    const auto start = localInstant(tm.tm_year + 1900, tm.tm_mon + 1, 1);
    // tm_mon + 2 is month 13 in December, which mktime carries into January of the next year.
    const auto next = localInstant(tm.tm_year + 1900, tm.tm_mon + 2, 1);
    return LocalDayBounds{start.value_or(instant), Instant{next.value_or(instant).ms - 1}};
}

Instant sameLocalTimeDaysBefore(Instant instant, int days) {
    const std::tm tm = localTm(instant);
    // A day number of zero or less is carried back into earlier months by mktime. If no instant
    // can be found, fixed 24-hour days are subtracted instead.
    const auto earlier = localInstant(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday - days, tm.tm_hour,
                                      tm.tm_min, tm.tm_sec);
    // The millisecond within its second, never negative: -1500 ms gives 500.
    const std::int64_t millis = instant.ms - floorDiv(instant.ms, 1000) * 1000;
    return earlier ? Instant{earlier->ms + millis} : Instant{instant.ms - days * 86'400'000LL};
}

std::string formatDateTime(std::optional<Instant> instant) {
    if (!instant || !isDateInstant(*instant)) return "-";
    const std::tm tm = localTm(*instant);
    char buffer[64];
    // Day first, with a four-digit year and local hours and minutes. Seconds are not shown.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min);
    return buffer;
}

std::string formatDateTime(const nlohmann::json& value) {
    // A number is taken as milliseconds, and a string as an ISO text. An empty string, and every
    // other JSON type, shows "-".
    if (value.is_number()) return formatDateTime(instantFromMs(value.get<double>()));
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.empty()) return "-";
        return formatDateTime(parseInstant(text));
    }
    return "-";
}

// The first ten characters are dd/mm/yyyy. An absent date shows "-".
std::string formatShortDate(Instant instant) { return formatDateTime(instant).substr(0, 10); }

}  // namespace koralis
