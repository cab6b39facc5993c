#pragma once
// The entry history of the stock screen: every "IN" movement of a product that still exists,
// newest first, found by the history search. Movements grow without bound, so the screen gets
// only the lines it shows, and apart from them the counts and totals over all matches, both
// computed in SQL over the history's search table. A keystroke is answered by the lines alone,
// read in the history's order until 120 are found; the figures, which go over every match, are a
// second answer that the page asks for once the lines are shown and drops when the search changes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/store/store.h"

namespace koralis {

inline constexpr std::size_t HISTORY_LINE_LIMIT = 120;

struct EntryHistoryLine {
    nlohmann::json movement;
    nlohmann::json product;
};

struct EntryHistory {
    std::vector<EntryHistoryLine> lines;  // the first `limit` matches
};

struct EntryHistoryFigures {
    std::int64_t matchCount = 0;
    std::int64_t productCount = 0;  // distinct products among all matches
    double totalAmount = 0;         // Σ quantityAdded × costPriceAtTime over all matches
};

// `search` is trimmed and compared in lower case with each line's search text (product name,
// category, brand, model, serial number, warranty, the date in both forms, quantity, prices as
// plain numbers and as money, comment, unit label). Empty finds every line.
EntryHistory entryHistory(Store& store, std::string_view search, std::size_t limit = HISTORY_LINE_LIMIT);
EntryHistoryFigures entryHistoryFigures(Store& store, std::string_view search);

// Of the given movements, those that the search finds, in history order: what "delete the ticked
// lines" acts on, whether the lines are shown or beyond the first 120.
std::vector<std::int64_t> entryHistorySelection(Store& store, std::string_view search,
                                                const std::vector<std::int64_t>& movementIds);

nlohmann::json toJson(const EntryHistory& history);
nlohmann::json toJson(const EntryHistoryFigures& figures);

}  // namespace koralis
