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
    auto& count = db.cached(std::string("SELECT count(*) FROM credits c WHERE ") + LISTED);
    bindType(count, type);
    count.step();
    list.matchCount = count.integer(0);
    count.reset();

    list.rows = readDebtLines(db, std::string(LISTED) + " AND c.id IN (SELECT c.id FROM credits c WHERE " + LISTED +
                                      " ORDER BY " + LIST_ORDER + " LIMIT ?2 OFFSET ?3)",
                              LIST_ORDER, [&](Statement& rows) {
                                  bindType(rows, type);
                                  rows.bind(2, window.limit).bind(3, window.offset);
                              });
    return list;
}

std::vector<std::int64_t> debtListSelection(Store& store, const std::optional<std::string>& type,
                                            const std::vector<std::int64_t>& ids) {
    auto& found = store.db().cached(std::string("SELECT c.id FROM credits c WHERE ") + LISTED +
                                    " AND c.id IN (SELECT value FROM json_each(?2)) ORDER BY " + LIST_ORDER);
    bindType(found, type);
    found.bind(2, std::string_view(nlohmann::json(ids).dump()));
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
