// The shared table of cases: the page's formatters must read the same as these.
#include <gtest/gtest.h>

#include "core/common/categories.h"
#include "core/common/dates.h"
#include "core/common/invoice_number.h"
#include "core/common/low_stock.h"
#include "core/common/money.h"
#include "core/common/tests/vector_cases.h"
#include "core/common/units.h"

namespace koralis {
namespace {

using testing::formatVectors;
using testing::inTimeZone;
using testing::vectorInput;

// vectorInput passes numbers, texts, NaN and ±Infinity to the json overload of formatAriary, as
// the page would pass them. The dumped input identifies the failing case.
TEST(SharedFormats, FormatAriary) {
    for (const auto& c : formatVectors()["formatAriary"]) {
        EXPECT_EQ(formatAriary(vectorInput(c["input"])), c["expected"].get<std::string>())
            << c["input"].dump();
    }
}

// Each case holds one expected text per zone name. inTimeZone sets TZ for the block and restores
// it afterwards, so the same instant is checked in every zone listed.
TEST(SharedFormats, FormatDateTimeInEachZone) {
    for (const auto& c : formatVectors()["formatDateTime"]) {
        for (const auto& [zone, expected] : c["expected"].items()) {
            inTimeZone(zone, [&] {
                EXPECT_EQ(formatDateTime(vectorInput(c["input"])), expected.get<std::string>())
                    << c["input"].dump() << " in " << zone;
            });
        }
    }
}

// ASSERT_TRUE returns from the lambda only, so a day that is refused skips that zone's checks and
// the loop goes on to the next zone.
TEST(SharedFormats, LocalDayBoundsInEachZone) {
    for (const auto& c : formatVectors()["localDayBounds"]) {
        for (const auto& [zone, expected] : c["expected"].items()) {
            inTimeZone(zone, [&] {
                const auto bounds = localDayBounds(c["day"].get<std::string>());
                ASSERT_TRUE(bounds);
                EXPECT_EQ(isoUtcText(bounds->start), expected["start"]) << c["day"] << zone;
                EXPECT_EQ(isoUtcText(bounds->end), expected["end"]) << c["day"] << zone;
            });
        }
    }
}

// Catches: a zone-less date-time read an hour off on the days the clocks change (the clock time
// added to local midnight), or the repeated hour read as its second occurrence.
TEST(SharedFormats, ParseInstantInEachZone) {
    for (const auto& c : formatVectors()["parseInstant"]) {
        for (const auto& [zone, expected] : c["expected"].items()) {
            inTimeZone(zone, [&] {
                const auto instant = parseInstant(c["text"].get<std::string>());
                ASSERT_TRUE(instant) << c["text"] << " in " << zone;
                EXPECT_EQ(isoUtcText(*instant), expected.get<std::string>()) << c["text"] << " in " << zone;
            });
        }
    }
}

// The round trip is checked without changing TZ: the day text gives 00:00 UTC, and utcDayText must
// give back the same day.
TEST(SharedFormats, UtcDayRoundTrip) {
    for (const auto& c : formatVectors()["utcDay"]) {
        const auto start = utcDayStart(c["day"].get<std::string>());
        ASSERT_TRUE(start);
        EXPECT_EQ(isoUtcText(*start), c["instant"]);
        EXPECT_EQ(utcDayText(*start), c["day"]);
    }
    // Both a month of 13 and an empty text must give no instant.
    EXPECT_FALSE(utcDayStart("2025-13-01"));
    EXPECT_FALSE(utcDayStart(""));
}

// The table's input is read as a 64-bit integer.
TEST(SharedFormats, InvoiceNumber) {
    for (const auto& c : formatVectors()["invoiceNumber"]) {
        EXPECT_EQ(invoiceNumber(c["input"].get<std::int64_t>()), c["expected"]);
    }
}

TEST(SharedFormats, CategoryFamilyAndHeading) {
    for (const auto& c : formatVectors()["categoryFamily"]) {
        EXPECT_EQ(categoryFamily(c["input"].get<std::string>()), c["expected"]) << c["input"];
    }
    for (const auto& c : formatVectors()["categoryHeading"]) {
        // A null input in the table stands for an absent category and is passed as nullopt.
        const std::optional<std::string> input =
            c["input"].is_null() ? std::nullopt : std::optional(c["input"].get<std::string>());
        EXPECT_EQ(categoryHeading(input), c["expected"]) << c["input"];
    }
}

TEST(SharedFormats, Units) {
    for (const auto& c : formatVectors()["normalizeUnitText"]) {
        EXPECT_EQ(normalizeUnitText(c["input"].get<std::string>()), c["expected"]);
    }
    for (const auto& c : formatVectors()["unitLabel"]) {
        // A null unit in the table is passed as an absent unit.
        const std::optional<std::string> unit =
            c["unit"].is_null() ? std::nullopt : std::optional(c["unit"].get<std::string>());
        EXPECT_EQ(unitLabel(unit, c["otherUnit"].get<std::string>()), c["expected"]);
    }
    for (const auto& c : formatVectors()["resolveUnit"]) {
        const auto resolved =
            resolveUnit(c["unit"].get<std::string>(), c["otherUnit"].get<std::string>());
        EXPECT_EQ(resolved.unit, c["expected"]["unit"]) << c["otherUnit"];
        // "<absent>" is used on both sides, so one comparison covers an empty otherUnit and a case
        // with no otherUnit key, since value() returns the default when the key is missing.
        EXPECT_EQ(resolved.otherUnit.value_or("<absent>"),
                  c["expected"].value("otherUnit", "<absent>"))
            << c["otherUnit"];
    }
}

// The stock is read as a double and compared with the table's low flag.
TEST(SharedFormats, LowStock) {
    for (const auto& c : formatVectors()["lowStock"]) {
        EXPECT_EQ(isLowStock(c["stock"].get<double>()), c["low"].get<bool>()) << c["stock"];
    }
}

}  // namespace
}  // namespace koralis
