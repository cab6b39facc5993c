/*
 * Serves the point of sale's history of sales from the searchSales table. historyMatch filters
 * that table by the search; salesHistory takes the first `limit` matching ids in HISTORY_ORDER and
 * reads each row. salesHistorySelection either filters given ids by the same search or returns the
 * ids of the rows salesHistory shows. toJson shapes the rows for the screen.
 */
#include "core/sales/sales_history.h"

#include "core/common/text.h"
#include "core/store/record_json.h"
#include "core/store/search_tables.h"

namespace koralis {
namespace {

SearchMatch historyMatch(Store& store, std::string_view search) {
    return typedSearch(store.db(), "searchSales", search);
}

// Newest first; a sale without a date counts as the oldest (NULL sorts last descending).
constexpr const char* HISTORY_ORDER = "s.date DESC, s.id DESC";

}  // namespace

std::vector<SalesHistoryRow> salesHistory(Store& store, std::string_view search, std::size_t limit) {
    enum Col { Id, Date, Customer, Payment, Amount };
    // Offset 0 and `limit` ids, already in history order.
    const auto ids = historyMatch(store, search).windowIds({"", HISTORY_ORDER}, 0, static_cast<std::int64_t>(limit));
    auto& row = store.db().cached(
        "SELECT s.id, s.date, s.customerLabel, s.paymentLabel, s.amount FROM searchSales s WHERE s.id = ?");
    std::vector<SalesHistoryRow> history;
    for (const auto id : ids) {
        row.bind(1, id);
        // An id with no row is skipped; the statement is reset after each id so the next bind
        // starts fresh.
        if (row.step()) {
            history.push_back({row.integer(Id), row.isNull(Date) ? std::nullopt : std::optional(Instant{row.integer(Date)}),
                               row.text(Customer), row.text(Payment), row.real(Amount)});
        }
        row.reset();
    }
    return history;
}

std::vector<std::int64_t> salesHistorySelection(Store& store, std::string_view search,
                                                const std::optional<std::vector<std::int64_t>>& saleIds) {
    // Given ids are filtered by the search with no row limit, so ticked sales beyond the first 80
    // still count.
    if (saleIds) return historyMatch(store, search).among(store.db(), *saleIds, std::string(" ORDER BY ") + HISTORY_ORDER);
    std::vector<std::int64_t> shown;
    for (const auto& row : salesHistory(store, search)) shown.push_back(row.id);
    return shown;
}

nlohmann::json toJson(const std::vector<SalesHistoryRow>& rows) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& row : rows) {
        nlohmann::json line{{"id", row.id},
                            {"customerLabel", row.customerLabel},
                            {"paymentLabel", row.paymentLabel},
                            {"totalAmount", numberJson(row.totalAmount)}};
        // The date key is left out when the sale has none.
        if (row.date) line["date"] = isoUtcText(*row.date);
        out.push_back(std::move(line));
    }
    return {{"rows", std::move(out)}};
}

}  // namespace koralis
