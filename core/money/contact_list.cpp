/*
 * Answers one page of the contacts screen: it counts every row of searchContacts that passes the
 * type and search filter, then reads only the window's ids in id order and loads those contacts'
 * records. Both queries use the same WHERE text and bindings, so count and rows agree.
 */
#include "core/money/contact_list.h"

#include "core/common/text.h"
#include "core/store/search_tables.h"

namespace koralis {

ContactList contactList(Store& store, std::string_view search, const std::optional<std::string>& type,
                        ListWindow window) {
    // Not trimmed: a space typed before or after a word is part of what must match.
    const SearchMatch match(store.db(), searchTable("searchContacts"), lowerText(search));
    std::string where = " WHERE (?1 IS NULL OR s.type = ?1)";
    if (!match.empty()) where += " AND " + match.condition("s");
    Database& db = store.db();
    ContactList list;

    // Binds the type to ?1 when one is chosen and the search terms from parameter 2 on; it returns
    // the next free parameter number, which LIMIT and OFFSET then take.
    const auto bindFilters = [&](Statement& statement) {
        if (type) statement.bind(1, std::string_view(*type));
        return match.bind(statement, 2);
    };
    auto& count = db.cached("SELECT count(*) FROM searchContacts s" + where);
    bindFilters(count);
    count.step();
    list.matchCount = count.integer(0);
    count.reset();

    auto& rows = db.cached("SELECT s.id FROM searchContacts s" + where + " ORDER BY s.id LIMIT ? OFFSET ?");
    const int next = bindFilters(rows);
    rows.bind(next, window.limit).bind(next + 1, window.offset);
    std::vector<std::int64_t> ids;
    while (rows.step()) ids.push_back(rows.integer(0));
    rows.reset();
    list.rows = recordsInOrder(store, "contacts", ids);
    return list;
}

nlohmann::json toJson(const ContactList& list) {
    return {{"rows", list.rows}, {"matchCount", list.matchCount}};
}

}  // namespace koralis
