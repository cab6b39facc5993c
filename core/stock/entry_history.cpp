/*
 * Answers the stock screen's entry history in three parts, all filtered by the same search over
 * the searchStockEntries table. The first is a window of lines read in history order, each pairing
 * a movement record with its product's record. The second is the count, the distinct products and
 * the total amount over every match. The third is the part of a given set of movement ids that the
 * search still finds. The JSON writers shape the first two results for the page.
 */
#include "core/stock/entry_history.h"

#include "core/store/read_snapshot.h"
#include "core/store/record_json.h"
#include "core/store/search_tables.h"

namespace koralis {
namespace {

// The list, the figures and the selection all build their match here, so they filter the same rows
// of searchStockEntries.
SearchMatch historyMatch(Store& store, std::string_view search) {
    return typedSearch(store.db(), "searchStockEntries", search);
}

// Newest first; a line without a date counts as the oldest (NULL sorts last descending).
constexpr const char* HISTORY_ORDER = "s.date DESC, s.id DESC";

}  // namespace

EntryHistory entryHistory(Store& store, std::string_view search, std::size_t limit) {
    // Taken before the id window is read and held until the loop ends, so the id lookups and the
    // record reads all run under it.
    const ReadSnapshot snapshot(store.db());
    // Starts at offset 0 and takes at most `limit` ids in HISTORY_ORDER; with a limit of 120, a
    // search that finds 500 lines yields the 120 newest.
    const auto ids = historyMatch(store, search).windowIds({"", HISTORY_ORDER}, 0, static_cast<std::int64_t>(limit));
    auto& line = store.db().cached("SELECT productId FROM searchStockEntries WHERE id = ?");
    EntryHistory history;
    for (const auto id : ids) {
        line.bind(1, id);
        // When the search row is gone, productId is left at 0.
        const std::int64_t productId = line.step() ? line.integer(0) : 0;
        // Reset after each id so that the cached statement can be bound again on the next pass and
        // on the next call.
        line.reset();
        auto movement = store.get("stockMovements", id);
        auto product = store.get("products", productId);
        // A line is kept only when both records are found, so the result can hold fewer than
        // `limit` lines.
        if (movement && product) history.lines.push_back({std::move(*movement), std::move(*product)});
    }
    return history;
}

EntryHistoryFigures entryHistoryFigures(Store& store, std::string_view search) {
    const SearchMatch match = historyMatch(store, search);
    // Without a search, the figures kept for every line as the lines come and go.
    auto& figures = store.db().cached(
        match.empty() ? std::string("SELECT lines, products, amount FROM searchStockEntryTotals")
                      : "SELECT count(*), count(DISTINCT s.productId), total(s.amount) FROM searchStockEntries s"
                        " WHERE " + match.condition("s"));
    match.bind(figures, 1);
    // The filtered query always yields one row, because its aggregates have no GROUP BY and
    // total() gives 0.0 rather than NULL when nothing matches.
    figures.step();
    EntryHistoryFigures found{figures.integer(0), figures.integer(1), figures.real(2)};
    figures.reset();
    return found;
}

std::vector<std::int64_t> entryHistorySelection(Store& store, std::string_view search,
                                                const std::vector<std::int64_t>& movementIds) {
    // The ORDER BY clause is passed as plain text, so its keyword and leading space are added
    // here.
    return historyMatch(store, search).among(store.db(), movementIds, std::string(" ORDER BY ") + HISTORY_ORDER);
}

nlohmann::json toJson(const EntryHistory& history) {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : history.lines) {
        lines.push_back({{"movement", line.movement}, {"product", line.product}});
    }
    return {{"lines", std::move(lines)}};
}

nlohmann::json toJson(const EntryHistoryFigures& figures) {
    return {{"matchCount", figures.matchCount},
            {"productCount", figures.productCount},
            {"totalAmount", numberJson(figures.totalAmount)}};
}

}  // namespace koralis
