/*
 * Works out the dashboard's sums. chosenDays turns two day texts into one span of instants.
 * salesWithin and customerDebtsWithin bind that span's milliseconds to a cached statement, step it
 * once, read the total and reset it so the next call can bind it again. dayFigures puts one day's
 * sales and unpaid debts together with the stock value now. The toJson overloads write the results
 * through numberJson.
 */
#include "core/dashboard/dashboard_figures.h"

#include <nlohmann/json.hpp>

#include "core/stock/product_list.h"
#include "core/store/record_json.h"
#include "core/store/records.h"

namespace koralis {

std::optional<LocalDayBounds> chosenDays(std::string_view startDay, std::string_view endDay) {
    const auto start = localDayBounds(startDay);
    const auto end = localDayBounds(endDay);
    if (!start || !end) return std::nullopt;
    // If the start day is later than the end day, BETWEEN matches no rows and every sum is 0.
    return LocalDayBounds{start->start, end->end};
}

SalesFigures salesWithin(Store& store, const std::optional<LocalDayBounds>& days) {
    if (!days) return {};
    // total() gives 0.0 rather than NULL when no row matches, so real(0) is always read from a
    // number.
    auto& sums = store.db().cached("SELECT total(totalAmount), total(totalProfit) FROM sales WHERE date BETWEEN ? AND ?");
    sums.bind(1, days->start.ms).bind(2, days->end.ms);
    sums.step();
    SalesFigures figures{sums.real(0), sums.real(1)};
    // The reset must come after the read; without it the cached statement could not be bound again
    // on the next call.
    sums.reset();
    return figures;
}

double customerDebtsWithin(Store& store, const std::optional<LocalDayBounds>& days, DebtsCounted counted) {
    if (!days) return 0;
    // The type is checked on each debt of the range ("+type"): the date is the narrow index.
    auto& sums = store.db().cached(
        std::string("SELECT total(coalesce(remainingAmount, amount)) FROM credits"
                    " WHERE date BETWEEN ? AND ? AND +type = ?") +
        (counted == DebtsCounted::Unpaid ? " AND status IS NOT ?" : ""));
    sums.bind(1, days->start.ms).bind(2, days->end.ms).bind(3, CreditType::CUSTOMER_CREDIT);
    // The fourth parameter exists only in the Unpaid form of the query text.
    if (counted == DebtsCounted::Unpaid) sums.bind(4, CreditStatus::PAID);
    sums.step();
    const double owed = sums.real(0);
    sums.reset();
    return owed;
}

double stockValueNow(Store& store) { return stockValueTotals(store).buy; }

DayFigures dayFigures(Store& store, std::string_view day) {
    // The same day is passed as both ends, so the span is that one local day.
    const auto days = chosenDays(day, day);
    // The day card counts only debts that are not settled. The stock value does not depend on the
    // chosen day.
    return DayFigures{salesWithin(store, days), customerDebtsWithin(store, days, DebtsCounted::Unpaid),
                      stockValueNow(store)};
}

nlohmann::json toJson(const SalesFigures& figures) {
    return {{"amount", numberJson(figures.amount)}, {"profit", numberJson(figures.profit)}};
}

nlohmann::json toJson(const DayFigures& figures) {
    return {{"sales", numberJson(figures.sales.amount)},
            {"profit", numberJson(figures.sales.profit)},
            {"customerDebts", numberJson(figures.customerDebts)},
            {"stockValue", numberJson(figures.stockValue)}};
}

}  // namespace koralis
