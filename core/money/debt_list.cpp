#include "core/money/debt_list.h"

namespace koralis {

namespace {

// Every writer stores a debt's date, so the date index holds every debt and orders the list.
constexpr const char* LISTED = "c.date IS NOT NULL AND (?1 IS NULL OR c.type = ?1)";
constexpr const char* LIST_ORDER = "c.date DESC, c.id DESC";

void bindType(Statement& statement, const std::optional<std::string>& type) {
    if (type) statement.bind(1, std::string_view(*type));
}

}  // namespace

DebtList debtList(Store& store, const std::optional<std::string>& type, ListWindow window) {
    Database& db = store.db();
    DebtList list;
    // Kept per type by the store's triggers (core/store/search_tables.cpp).
    auto& count = db.cached("SELECT total(debts) FROM searchDebtCounts WHERE ?1 IS NULL OR type = ?1");
    bindType(count, type);
    count.step();
    list.matchCount = static_cast<std::int64_t>(count.real(0));
    count.reset();

    // The window's ids through the date index, then those debts alone with their figures.
    auto& inView = db.cached(std::string("SELECT c.id FROM credits c WHERE ") + LISTED + " ORDER BY " + LIST_ORDER +
                              " LIMIT ?2 OFFSET ?3");
    bindType(inView, type);
    inView.bind(2, window.limit).bind(3, window.offset);
    nlohmann::json ids = nlohmann::json::array();
    while (inView.step()) ids.push_back(inView.integer(0));
    inView.reset();
    if (ids.empty()) return list;
    list.rows = readDebtLines(db, "c.id IN (SELECT value FROM json_each(?1))", LIST_ORDER,
                              [&](Statement& rows) { rows.bind(1, std::string_view(ids.dump())); });
    return list;
}

std::vector<std::int64_t> debtListSelection(Store& store, const std::optional<std::string>& type,
                                            const std::optional<std::vector<std::int64_t>>& ids) {
    // The ticked debts go in as one JSON list, whatever their number; without it, every debt listed.
    auto& found = store.db().cached(std::string("SELECT c.id FROM credits c WHERE ") + LISTED +
                                    " AND (?2 IS NULL OR c.id IN (SELECT value FROM json_each(?2))) ORDER BY " +
                                    LIST_ORDER);
    bindType(found, type);
    if (ids) found.bind(2, std::string_view(nlohmann::json(*ids).dump()));
    std::vector<std::int64_t> selection;
    while (found.step()) selection.push_back(found.integer(0));
    found.reset();
    return selection;
}

nlohmann::json toJson(const DebtList& list) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& line : list.rows) rows.push_back(toJson(line));
    return {{"rows", rows}, {"matchCount", list.matchCount}};
}

}  // namespace koralis
