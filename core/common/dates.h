#pragma once
// Instants, the shop's date texts and the date-field conventions.
//
// A date field holds a calendar day (YYYY-MM-DD). Its default is today's day in UTC, a chosen day
// is stored as 00:00 UTC of that day, and a stored instant is shown back as its UTC day. Where a
// chosen day is compared with stored instants, it stands for the local day that contains
// 00:00 UTC of it (in Madagascar, UTC+3, the chosen day itself).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace koralis {

// A point in time with millisecond precision, as stored: milliseconds since 1970 UTC.
struct Instant {
    std::int64_t ms = 0;
    auto operator<=>(const Instant&) const = default;
};

Instant nowInstant();

// The instants a date can be: ±8.64e15 ms (±100 million days around 1970), the range of the
// page's Date. A number outside it, or not whole, is not a date.
inline constexpr std::int64_t MAX_INSTANT_MS = 8'640'000'000'000'000;
bool isDateInstant(Instant instant);
// The instant at `ms` milliseconds, nullopt when that is not a date (NaN, out of range).
std::optional<Instant> instantFromMs(double ms);

// 2025-12-14T09:05:07.123Z
std::string isoUtcText(Instant instant);
// The same text added to `out`, for writers that format many instants in a row.
void appendIsoUtcText(std::string& out, Instant instant);

// Reads an ISO 8601 text: a day (2025-12-14, taken as 00:00 UTC) or a date-time with an
// optional fraction and a zone (Z or ±hh:mm; none means local time). nullopt when unreadable.
std::optional<Instant> parseInstant(std::string_view text);

// The UTC day of an instant, as YYYY-MM-DD.
std::string utcDayText(Instant instant);

// Today's UTC day: the default of every date field.
std::string todayUtcDayText();

// 00:00 UTC of a day written YYYY-MM-DD; nullopt when the text is not such a day.
std::optional<Instant> utcDayStart(std::string_view day);

// The first and last millisecond of the local day that contains 00:00 UTC of `day`.
struct LocalDayBounds {
    Instant start;
    Instant end;
};
std::optional<LocalDayBounds> localDayBounds(std::string_view day);
// The first and last millisecond of the local calendar day that holds `instant` ("today" of a
// daily figure); nullopt only for an instant out of the date range.
std::optional<LocalDayBounds> localDayOf(Instant instant);

// The local calendar day, and the local month, that contain `instant`.
LocalDayBounds localDayAround(Instant instant);
LocalDayBounds localMonthAround(Instant instant);

// The instant at which the local clock read the same time `days` days before `instant` (across a
// change of daylight saving that is not a multiple of 24 hours earlier).
Instant sameLocalTimeDaysBefore(Instant instant, int days);

// 14/12/2025 09:05 in the machine's local time, "-" for an absent or unreadable value (an
// instant out of the date range included).
std::string formatDateTime(std::optional<Instant> instant);
// The same for a value as the page would hand it: a date text, milliseconds, or null.
std::string formatDateTime(const nlohmann::json& value);

// 14/12/2025 in local time.
std::string formatShortDate(Instant instant);

}  // namespace koralis
