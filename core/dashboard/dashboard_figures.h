#pragma once
// The dashboard's figures: what the shop sold, earned and is owed over chosen days, and what its
// stock is worth. Each is a sum over an index (sales and debts by date), never a pass over a
// whole table.
//
// A chosen day is a date field's text (YYYY-MM-DD) and stands for the local day that contains
// 00:00 UTC of it. An empty or unreadable day makes the figures that use it 0.
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/common/dates.h"
#include "core/store/store.h"

namespace koralis {

// From the start of the local day `startDay` to the end of the local day `endDay`; nullopt when
// either is not a day.
std::optional<LocalDayBounds> chosenDays(std::string_view startDay, std::string_view endDay);

struct SalesFigures {
    double amount = 0;  // Σ totalAmount
    double profit = 0;  // Σ totalProfit, as the point of sale stored it
};

// The sales dated within `days` (none: 0).
SalesFigures salesWithin(Store& store, const std::optional<LocalDayBounds>& days);

enum class DebtsCounted { Unpaid, All };
// Σ of what is still owed (remainingAmount, or amount before any settlement) on the customer
// debts dated within `days`: the day card leaves settled debts out, the period card counts them
// (normally with 0).
double customerDebtsWithin(Store& store, const std::optional<LocalDayBounds>& days, DebtsCounted counted);

// Σ currentStock × buyPrice over every product now, whatever day is chosen.
double stockValueNow(Store& store);

struct DayFigures {
    SalesFigures sales;
    double customerDebts = 0;
    double stockValue = 0;
};
DayFigures dayFigures(Store& store, std::string_view day);

nlohmann::json toJson(const SalesFigures& figures);
nlohmann::json toJson(const DayFigures& figures);

}  // namespace koralis
