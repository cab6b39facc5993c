#pragma once
// What every list that grows shares: the window of rows a screen asks for, and the reading of
// those rows' records.
//
// A screen shows a list through a virtualised view: it asks for the rows in view (`offset`,
// `limit`) and gets them with the count of every match and the totals it shows, all computed in
// SQL. A window is capped so that no answer grows with the shop. Where counting every match costs
// more than a keystroke may (a letter that most rows hold), the rows come first with a word on
// whether more follow, and the count and totals are their own command.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/store/store.h"

namespace koralis {

inline constexpr std::int64_t LIST_WINDOW_DEFAULT = 100;
inline constexpr std::int64_t LIST_WINDOW_MAX = 500;

struct ListWindow {
    std::int64_t offset = 0;
    std::int64_t limit = LIST_WINDOW_DEFAULT;
};

// The window as asked, kept within 0 … LIST_WINDOW_MAX rows from a non-negative offset.
ListWindow clampedWindow(std::int64_t offset, std::int64_t limit);

// Steps once through `matches`, a statement whose first column is a row id in the list's order:
// counts every match into `matchCount`, hands each to `eachMatch` (for figures over all matches),
// and answers the ids of the window. The index behind the matches is thus asked once. Resets the
// statement.
std::vector<std::int64_t> windowIds(Statement& matches, ListWindow window, std::int64_t& matchCount,
                                    const std::function<void(const Statement&)>& eachMatch = {});

class SearchMatch;
struct ListShape;

// The ids of a window read before the count of every match, and whether matches follow it: what a
// list answers a keystroke with when its figures come apart.
struct WindowRows {
    std::vector<std::int64_t> ids;
    bool more = false;
};

// The rows of `window` among `match`'s rows of the list `shape`, found without going over every
// match (one row past the window tells whether more follow).
WindowRows windowRows(const SearchMatch& match, const ListShape& shape, ListWindow window);

// The records of `table` with these ids, in the order of the ids (ids no longer there are
// skipped).
nlohmann::json recordsInOrder(Store& store, std::string_view table, const std::vector<std::int64_t>& ids);

}  // namespace koralis
