/*
 * Turns a screen's request into row ids and then records. clampedWindow bounds the request first.
 * Then either windowIds walks every match once, counting as it goes, or windowRows asks for one
 * row past the window. Finally recordsInOrder reads the chosen ids under a single ReadSnapshot.
 */
#include "core/store/list_query.h"

#include <algorithm>

#include "core/store/read_snapshot.h"
#include "core/store/search_tables.h"

namespace koralis {

// For example, (-5, 900) becomes offset 0, limit 500, and a negative limit becomes 0, which yields
// no ids.
ListWindow clampedWindow(std::int64_t offset, std::int64_t limit) {
    return ListWindow{std::max<std::int64_t>(0, offset), std::clamp<std::int64_t>(limit, 0, LIST_WINDOW_MAX)};
}

std::vector<std::int64_t> windowIds(Statement& matches, ListWindow window, std::int64_t& matchCount,
                                    const std::function<void(const Statement&)>& eachMatch) {
    std::vector<std::int64_t> ids;
    const std::int64_t end = window.offset + window.limit;
    while (matches.step()) {
        // matchCount is only added to, never reset, so the window is tested against the running
        // count; offset 100, limit 100 keeps matches 100 to 199.
        if (matchCount >= window.offset && matchCount < end) ids.push_back(matches.integer(0));
        if (eachMatch) eachMatch(matches);
        ++matchCount;
    }
    // The reset lets a cached statement be stepped again by the next call.
    matches.reset();
    return ids;
}

WindowRows windowRows(const SearchMatch& match, const ListShape& shape, ListWindow window) {
    WindowRows rows{match.windowIds(shape, window.offset, window.limit + 1)};
    // With limit 100, a 101st id means more follow; it is dropped so the caller gets exactly the
    // window.
    rows.more = static_cast<std::int64_t>(rows.ids.size()) > window.limit;
    if (rows.more) rows.ids.pop_back();
    return rows;
}

nlohmann::json recordsInOrder(Store& store, std::string_view table, const std::vector<std::int64_t>& ids) {
    const ReadSnapshot snapshot(store.db());
    nlohmann::json records = nlohmann::json::array();
    for (const auto id : ids) {
        if (auto record = store.get(table, id)) records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace koralis
