#pragma once
// A shop with years of history, written straight into a real koralis.db, for every benchmark.
//
// The history is made the way the shop makes it, in time order over three years: products enter
// with an "IN" movement, are restocked ("IN") and corrected ("ADJUST"), and sold in sales of one or
// two lines (one "OUT" movement per line, never below zero stock); a sale is paid in cash, by
// mobile money (a "RECETTE"/"VENTE" ledger entry) or on credit (a customer debt, the customer's
// balance raised); one cash session per day; manual ledger entries, supplier debts, staff, manual
// counts and a few product sheets complete it. Texts look like the shop's (phone models with
// storage and colour, serial numbers, Malagasy names) so that searches find realistic matches.
//
// Everything is written with plain SQL in one transaction, so the large shop is made in seconds;
// the same seed and end day give the same file. The figures answer what was really written.
//
//   Application app(dir);
//   const ShopFigures made = fillShop(app.store(), MEDIUM_SHOP);
#include <cstdint>
#include <string>

#include "core/common/dates.h"
#include "core/store/store.h"

namespace koralis::bench {

struct ShopSize {
    const char* name;
    int products;
    int movements;      // all types together (entries, sales' lines, corrections)
    int sales;
    int ledgerEntries;  // sales' entries and manual ones together
    int contacts;
    int credits;        // credit sales' debts and manual debts together
    int manualCounts;
    int sheets;
};

inline constexpr ShopSize SMALL_SHOP{"small", 500, 5'000, 2'000, 2'500, 100, 250, 100, 30};
inline constexpr ShopSize MEDIUM_SHOP{"medium", 10'000, 100'000, 40'000, 50'000, 2'000, 5'000, 2'000, 300};
inline constexpr ShopSize LARGE_SHOP{"large", 100'000, 1'000'000, 200'000, 250'000, 5'000, 25'000, 10'000, 2'000};

struct ShopFigures {
    std::int64_t products = 0;
    std::int64_t movements = 0;
    std::int64_t sales = 0;
    std::int64_t saleItems = 0;
    std::int64_t ledgerEntries = 0;
    std::int64_t contacts = 0;
    std::int64_t credits = 0;
    std::int64_t shifts = 0;
    Instant start;  // the first day of the history, 00:00 UTC
    Instant end;    // the last day, 00:00 UTC; its cash session is still open
};

// Fills an empty store. `endDay` is the last day of the history (default: today, UTC).
ShopFigures fillShop(Store& store, const ShopSize& size, std::uint32_t seed = 42,
                     std::optional<Instant> endDay = std::nullopt);

// One line naming the figures, for a benchmark's header.
std::string describe(const ShopSize& size, const ShopFigures& figures);

}  // namespace koralis::bench
