// The local clock as each system keeps it: its offset from UTC in zones with and without summer
// time, on both sides of a change, and a UTC clock reading turned into an instant.
#include <gtest/gtest.h>

#include "core/common/tests/vector_cases.h"
#include "core/platform/local_clock.h"

namespace koralis {
namespace {

std::tm utcReading(int year, int month, int day, int hour, int minute = 0) {
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    return utc;
}

// Catches: an offset of the wrong sign or in hours, summer time ignored, a change taken at the
// wrong instant.
TEST(LocalClock, OffsetFromUtcInEachZone) {
    const struct {
        const char* zone;
        std::tm utc;
        int minutesAhead;
    } cases[] = {
        {"Indian/Antananarivo", utcReading(2026, 1, 15, 12), 180},
        {"Indian/Antananarivo", utcReading(2026, 7, 15, 12), 180},
        {"Europe/Paris", utcReading(2026, 1, 15, 12), 60},
        {"Europe/Paris", utcReading(2026, 7, 15, 12), 120},
        // Summer time starts at 01:00 UTC on the last Sunday of March.
        {"Europe/Paris", utcReading(2026, 3, 29, 0, 59), 60},
        {"Europe/Paris", utcReading(2026, 3, 29, 1, 0), 120},
        {"America/Los_Angeles", utcReading(2026, 1, 15, 12), -480},
        {"Pacific/Kiritimati", utcReading(2026, 1, 15, 12), 840},
    };
    for (const auto& c : cases) {
        testing::inTimeZone(c.zone, [&] {
            EXPECT_EQ(localOffsetMinutesAt(utcSecondsOf(c.utc)), c.minutesAhead)
                << c.zone << " " << c.utc.tm_year + 1900 << "-" << c.utc.tm_mon + 1 << "-" << c.utc.tm_mday;
        });
    }
}

// Catches: a UTC reading read as local, fields out of range refused instead of carried over.
TEST(LocalClock, UtcReadingsAndLocalReadings) {
    testing::inTimeZone("Indian/Antananarivo", [] {
        EXPECT_EQ(utcSecondsOf(utcReading(1970, 1, 1, 0)), 0);
        EXPECT_EQ(utcSecondsOf(utcReading(2026, 12, 17, 4, 30)), 1797481800);
        // 13th month of 2025, 32nd day: 1 February 2026.
        EXPECT_EQ(utcSecondsOf(utcReading(2025, 13, 32, 0)), utcSecondsOf(utcReading(2026, 2, 1, 0)));
        const std::tm local = localClockAt(1797481800);
        EXPECT_EQ(local.tm_year + 1900, 2026);
        EXPECT_EQ(local.tm_mon + 1, 12);
        EXPECT_EQ(local.tm_mday, 17);
        EXPECT_EQ(local.tm_hour, 7);
        EXPECT_EQ(local.tm_min, 30);
    });
}

}  // namespace
}  // namespace koralis
