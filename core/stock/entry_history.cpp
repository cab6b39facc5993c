#include "core/stock/entry_history.h"

#include "core/common/text.h"
#include "core/store/record_json.h"
#include "core/store/search_tables.h"

namespace koralis {
namespace {

SearchMatch historyMatch(Store& store, std::string_view search) {
    return SearchMatch(store.db(), searchTable("searchStockEntries"), lowerText(trimText(search)));
}

std::string whereClause(const SearchMatch& match) {
    return match.empty() ? std::string() : " WHERE " + match.condition("s");
}

// Newest first; a line without a date counts as the oldest (NULL sorts last descending).
constexpr const char* HISTORY_ORDER = " ORDER BY s.date DESC, s.id DESC";

}  // namespace

EntryHistory entryHistory(Store& store, std::string_view search, std::size_t limit) {
    const SearchMatch match = historyMatch(store, search);
    const std::string where = whereClause(match);
    Database& db = store.db();
    EntryHistory history;

    // Without a search the figures over every line are kept as the lines change.
    auto& figures = db.cached(match.empty() ? "SELECT lines, products, amount FROM searchStockEntryTotals"
                                            : "SELECT count(*), count(DISTINCT s.productId), total(s.amount)"
                                              " FROM searchStockEntries s" + where);
    match.bind(figures, 1);
    figures.step();
    history.matchCount = figures.integer(0);
    history.productCount = figures.integer(1);
    history.totalAmount = figures.real(2);
    figures.reset();

    auto& shown = db.cached("SELECT s.id, s.productId FROM searchStockEntries s" + where + HISTORY_ORDER + " LIMIT ?");
    shown.bind(match.bind(shown, 1), static_cast<std::int64_t>(limit));
    std::vector<std::pair<std::int64_t, std::int64_t>> ids;
    while (shown.step()) ids.emplace_back(shown.integer(0), shown.integer(1));
    shown.reset();
    for (const auto& [movementId, productId] : ids) {
        auto movement = store.get("stockMovements", movementId);
        auto product = store.get("products", productId);
        if (movement && product) history.lines.push_back({std::move(*movement), std::move(*product)});
    }
    return history;
}

std::vector<std::int64_t> entryHistorySelection(Store& store, std::string_view search,
                                                const std::vector<std::int64_t>& movementIds) {
    const SearchMatch match = historyMatch(store, search);
    // The ticked lines go in as one JSON list, whatever their number.
    Statement selected(store.db().handle(),
                       "SELECT s.id FROM searchStockEntries s WHERE s.id IN (SELECT value FROM json_each(?))" +
                           std::string(match.empty() ? "" : " AND " + match.condition("s")) + HISTORY_ORDER);
    selected.bind(1, std::string_view(nlohmann::json(movementIds).dump()));
    match.bind(selected, 2);
    std::vector<std::int64_t> ids;
    while (selected.step()) ids.push_back(selected.integer(0));
    return ids;
}

nlohmann::json toJson(const EntryHistory& history) {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : history.lines) {
        lines.push_back({{"movement", line.movement}, {"product", line.product}});
    }
    return {{"lines", std::move(lines)},
            {"matchCount", history.matchCount},
            {"productCount", history.productCount},
            {"totalAmount", numberJson(history.totalAmount)}};
}

}  // namespace koralis
