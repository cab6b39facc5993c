#pragma once
// The point of sale's history of sales, newest first (equal dates: the later sale first), found by
// its search (the date in both forms, the total as digits and as money, the customer and payment
// labels, the mobile-money reference). Sales grow without bound and the screen shows the first 80
// matches, so that is all it gets; "delete the ticked" asks which ticked sales the search finds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/common/dates.h"
#include "core/store/store.h"

namespace koralis {

inline constexpr std::size_t SALES_HISTORY_LIMIT = 80;

struct SalesHistoryRow {
    std::int64_t id = 0;
    std::optional<Instant> date;
    // The customer's name from the customers ("Client enregistré" once it is gone), else the
    // walk-in name, else "Client de passage".
    std::string customerLabel;
    std::string paymentLabel;  // "DETTE CLIENT", "MOBILE MONEY" or "ESPÈCE"
    double totalAmount = 0;
};

// `search` is trimmed and lower-cased; empty finds every sale.
std::vector<SalesHistoryRow> salesHistory(Store& store, std::string_view search,
                                          std::size_t limit = SALES_HISTORY_LIMIT);

// Of the given sales, those the search finds, in history order, shown or beyond the rows shown:
// what "Supprimer cochés" counts and deletes. With no sales given (nullopt), the rows the history
// shows: what its head box ticks.
std::vector<std::int64_t> salesHistorySelection(Store& store, std::string_view search,
                                                const std::optional<std::vector<std::int64_t>>& saleIds);

nlohmann::json toJson(const std::vector<SalesHistoryRow>& rows);

}  // namespace koralis
