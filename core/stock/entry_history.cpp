#include "core/stock/entry_history.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "core/common/text.h"
#include "core/store/record_json.h"
#include "core/store/search_tables.h"

namespace koralis {
namespace {

SearchMatch historyMatch(Store& store, std::string_view search) {
    return typedSearch(store.db(), "searchStockEntries", search);
}

std::string whereClause(const SearchMatch& match) {
    return match.empty() ? std::string() : " WHERE " + match.condition("s");
}

// Newest first; a line without a date counts as the oldest (NULL sorts last descending).
constexpr const char* HISTORY_ORDER = " ORDER BY s.date DESC, s.id DESC";

}  // namespace

namespace {

// A line's place in the history: newest first, a line without a date last, equal dates by id.
struct LinePlace {
    std::optional<std::int64_t> date;
    std::int64_t id = 0;
    std::int64_t productId = 0;
};

bool comesBefore(const LinePlace& a, const LinePlace& b) {
    if (a.date != b.date) return a.date && (!b.date || *a.date > *b.date);
    return a.id > b.id;
}

// Without a search: the figures kept for every line, and the first lines in the history's index.
std::vector<LinePlace> everyLine(Database& db, EntryHistory& history, std::size_t limit) {
    auto& figures = db.cached("SELECT lines, products, amount FROM searchStockEntryTotals");
    figures.step();
    history.matchCount = figures.integer(0);
    history.productCount = figures.integer(1);
    history.totalAmount = figures.real(2);
    figures.reset();

    auto& shown = db.cached("SELECT s.id, s.productId FROM searchStockEntries s" + std::string(HISTORY_ORDER) + " LIMIT ?");
    shown.bind(1, static_cast<std::int64_t>(limit));
    std::vector<LinePlace> lines;
    while (shown.step()) lines.push_back({std::nullopt, shown.integer(0), shown.integer(1)});
    shown.reset();
    return lines;
}

// With a search: one pass over the matches gives the figures and the first lines at once, so the
// index is asked once however many lines match.
std::vector<LinePlace> matchingLines(Database& db, const SearchMatch& match, EntryHistory& history,
                                     std::size_t limit) {
    auto& matches = db.cached("SELECT s.id, s.productId, s.date, s.amount FROM searchStockEntries s" +
                              whereClause(match));
    match.bind(matches, 1);
    std::unordered_set<std::int64_t> products;
    std::vector<LinePlace> first;  // a heap whose top is the last of the first `limit` lines
    while (matches.step()) {
        LinePlace line{matches.isNull(2) ? std::nullopt : std::optional(matches.integer(2)), matches.integer(0),
                       matches.integer(1)};
        ++history.matchCount;
        history.totalAmount += matches.real(3);
        products.insert(line.productId);
        if (first.size() < limit) {
            first.push_back(line);
            std::push_heap(first.begin(), first.end(), comesBefore);
        } else if (limit > 0 && comesBefore(line, first.front())) {
            std::pop_heap(first.begin(), first.end(), comesBefore);
            first.back() = line;
            std::push_heap(first.begin(), first.end(), comesBefore);
        }
    }
    matches.reset();
    history.productCount = static_cast<std::int64_t>(products.size());
    std::sort_heap(first.begin(), first.end(), comesBefore);
    return first;
}

}  // namespace

EntryHistory entryHistory(Store& store, std::string_view search, std::size_t limit) {
    const SearchMatch match = historyMatch(store, search);
    EntryHistory history;
    const auto lines = match.empty() ? everyLine(store.db(), history, limit)
                                     : matchingLines(store.db(), match, history, limit);
    for (const auto& line : lines) {
        auto movement = store.get("stockMovements", line.id);
        auto product = store.get("products", line.productId);
        if (movement && product) history.lines.push_back({std::move(*movement), std::move(*product)});
    }
    return history;
}

std::vector<std::int64_t> entryHistorySelection(Store& store, std::string_view search,
                                                const std::vector<std::int64_t>& movementIds) {
    return historyMatch(store, search).among(store.db(), movementIds, HISTORY_ORDER);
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
