#pragma once
// Search tables: for every list that grows, one derived row per record with the list's search
// text, kept by triggers in the same transaction as the records, and an FTS5 trigram index over
// that text. A keystroke then costs an index lookup, not a pass over every record.
//
// Each search table `S` is a plain table (id, the list's own columns for ordering and totals,
// text) plus `S_fts`, an FTS5 index whose content is S. The texts are lower-cased with the same
// rules as the query, so the index compares bytes. Queries of three characters or more are
// phrases of the trigram index (exact: the trigrams must follow one another, no text to re-read).
// Every text ends with a mark no query holds, so each pair of characters starts a trigram: a
// two-character query is the union of the index's trigrams that start with it. A single
// character, which would be most of the index, scans S's compact texts.
//
// The search tables are derived data, never part of a backup. They are rebuilt whole when their
// definitions, the format rules or the local clock (texts hold local dates) change.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/database.h"

namespace koralis {

// A record table whose rows feed a search table. A change of record `r` touches the search rows
// whose `searchKey` is r.id, recomputed from the rows of `select` whose `selectKey` is r.id.
struct SearchSource {
    std::string table;
    std::string selectKey;
    std::string searchKey;
    // Only an update of these columns changes the texts (empty: any update does).
    std::vector<std::string> columns;
    // Joined with LEFT JOIN: the search rows stay when the record goes (a sale keeps its row when
    // its customer is deleted), so its arrival and its removal both make the rows again.
    bool outer = false;
};

struct SearchTableDef {
    std::string name;
    std::string columns;               // after "id INTEGER PRIMARY KEY", ending with "text TEXT"
    std::vector<std::string> indexes;  // column lists
    std::string select;                // every row: id, the columns, text; ends with a WHERE clause
    std::vector<SearchSource> sources;
};

// Figures a screen shows over a whole list (its totals, its count), kept by triggers as the rows
// come and go, so that a list's first answer does not add up every record. Every derived table,
// index and trigger is named "search…".
struct SearchSummaryDef {
    std::string name;
    std::string columns;
    std::string fresh;     // the summary's rows computed from what is there
    std::string triggers;  // CREATE TRIGGER statements that keep it as `fresh` would compute it
};

const std::vector<SearchTableDef>& searchTables();
const std::vector<SearchSummaryDef>& searchSummaries();
const SearchTableDef& searchTable(std::string_view name);

// Creates or rebuilds the search tables when they are missing or stale (definitions, format rules
// or local clock changed). Runs in its own transaction; a no-op on a current file.
void bringSearchTablesUpToDate(Database& db);

// Drops the search tables and their triggers, and creates them again filled from the records.
// Inside the caller's transaction: a restore that writes every table at once does its writes
// between `dropSearchTables` and `createSearchTables`, without a trigger per row.
// `built`, when given, hears after each table is built how many of how many are.
void dropSearchTables(Database& db);
void createSearchTables(Database& db, const std::function<void(std::size_t built, std::size_t count)>& built = {});

// A list's rows in its search table, under the alias "s": the list's own conditions beside the
// search ("" for none; their parameters bound by `bind` from the index given, which it answers
// past), and the list's order.
struct ListShape {
    std::string conditions;
    std::string orderBy;  // "s.date DESC, s.id DESC"
    std::function<int(Statement&, int)> bind = [](Statement&, int index) { return index; };
};

// A search as the lists take it: the query already normalised (trimmed or not, lower-cased, as
// the list's rule says).
class SearchMatch {
public:
    SearchMatch(Database& db, const SearchTableDef& table, std::string query);

    // The ids of the list's rows `offset` … `offset + limit − 1` among the matches, in the list's
    // order, found without going over every match: a keystroke's answer. The list is first read in
    // its own order, each row's text tested, until the window is full: a text that most rows hold
    // (a letter, a brand, a year) fills it within a few hundred rows, where the index would hand
    // over hundreds of thousands of matches. When a few thousand rows hold too few matches, the
    // index gives them all, and the list's ids are walked in order, each looked up among them,
    // until the window is full: matches bunched far along the list (the phones after the
    // computers) cost a walk over ids alone. When they lie farther still, those alone are ordered.
    std::vector<std::int64_t> windowIds(const ListShape& list, std::int64_t offset, std::int64_t limit) const;

    bool empty() const { return kind_ == Kind::All; }
    // The ids of the matching rows, as a SELECT whose one column is `id`: straight from the
    // trigram index (already in id order) when the query is long enough.
    std::string idsSql() const;
    // A condition on the search table's row under `alias` ("" when the query is empty), for
    // lists that also read the table's other columns.
    std::string condition(std::string_view alias) const;
    // Both take at most one parameter, bound through `bind`.
    // Binds the parameter at `index` when there is one; returns the next free index.
    int bind(Statement& statement, int index) const;

    // Of `ids`, those whose rows the search finds, in the list's order (`orderBy`, over the alias
    // "s"): what a bulk action on the ticked rows of a list acts on, shown or not.
    std::vector<std::int64_t> among(Database& db, const std::vector<std::int64_t>& ids, std::string_view orderBy) const;

private:
    enum class Kind { All, Index, Scan };
    // The window from the rows read in the list's order, each row's text tested, or nullopt when
    // the rows read (ORDERED_READ_ROWS, or about 2 ms of reading when the index can answer) held
    // too few matches to fill it.
    std::optional<std::vector<std::int64_t>> windowInOrder(const ListShape& list, std::int64_t offset,
                                                           std::int64_t limit) const;
    // The ids the index finds, in id order.
    std::vector<std::int64_t> indexMatches() const;
    // The window from the list's ids walked in order, each kept when it is among `matches`, or
    // nullopt when the walk went WALKED_ROWS_PER_MATCH ids per match without filling it.
    std::optional<std::vector<std::int64_t>> windowAmong(const std::vector<std::int64_t>& matches,
                                                         const ListShape& list, std::int64_t offset,
                                                         std::int64_t limit) const;
    // The FTS5 query or the text to scan for. A two-character query's trigrams are looked up in
    // the index's vocabulary only when the index is asked: a keystroke answered in the list's
    // order never needs them.
    const std::string& parameter() const;

    Database& db_;
    const SearchTableDef& table_;
    Kind kind_;
    std::string query_;  // as the texts hold it
    mutable std::optional<std::string> parameter_;
};

// The search a list's search box holds, as every list matches it: trimmed, then lower-cased.
SearchMatch typedSearch(Database& db, std::string_view table, std::string_view typed);

}  // namespace koralis
