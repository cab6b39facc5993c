/*
 * Builds the journal's SQL over the ledger search table, under the alias "s". The figures, the
 * page window, the selection for deletion and the document lines all share it, so each of them
 * sees the same entries. JournalWhere sets up the period's conditions and their bound values when
 * it is built, and holds the search match beside them. sql() and bind() must be used as a pair.
 * bind fills the parameters in the order sql() writes them: a leading condition first, then the
 * period's bounds, then the search's.
 */
#include "core/money/ledger_journal.h"

#include "core/common/text.h"
#include "core/store/record_json.h"
#include "core/store/search_tables.h"

namespace koralis {
namespace {

// Newest first, equal dates the later entry first; an entry without a readable date (shown only
// under "all") comes last, as NULL sorts last in descending order.
constexpr const char* JOURNAL_ORDER_BY = "s.date DESC, s.id DESC";
// The same order as JOURNAL_ORDER_BY, written as a clause to append to whole statements;
// windowRows takes the bare form.
constexpr const char* JOURNAL_ORDER = " ORDER BY s.date DESC, s.id DESC";

// The journal's WHERE clause over the search table under the alias "s", and its parameters in
// order: the period's bounds, then the search's.
class JournalWhere {
public:
    JournalWhere(Store& store, const JournalFilter& filter)
        : match_(typedSearch(store.db(), "searchLedger", filter.search)) {
        switch (filter.period) {
            case JournalPeriod::Daily: between(localDayAround(filter.now)); break;
            case JournalPeriod::Monthly: between(localMonthAround(filter.now)); break;
            case JournalPeriod::Weekly:
                conditions_.push_back("s.date >= ?");
                // Only a lower bound, so this period has one condition and one parameter where the
                // other bounded periods have two.
                bounds_.push_back(sameLocalTimeDaysBefore(filter.now, 7).ms);
                break;
            // No condition here, and this is the only way a NULL date passes, since any comparison
            // with NULL fails.
            case JournalPeriod::All: break;
        }
    }

    // True only for "all" with an empty search. journalFigures then reads the kept totals instead
    // of aggregating the search table.
    bool wholeLedger() const { return conditions_.empty() && match_.empty(); }

    // " WHERE …" (or "") with `first` before the journal's own conditions.
    std::string sql(std::string_view first = {}) const {
        std::string where(first);
        // Empty parts are skipped, so no stray AND appears. With `first` empty, a weekly period
        // and a search, the result is " WHERE s.date >= ? AND " followed by the match's condition.
        for (const auto& condition : {periodConditions(), match_.condition("s")}) {
            if (!condition.empty()) where += (where.empty() ? "" : " AND ") + condition;
        }
        return where.empty() ? where : " WHERE " + where;
    }

    // Binds the parameters from `index` on; returns the next free index.
    int bind(Statement& statement, int index) const {
        // The period's bounds are bound first and the search's after them, matching the order in
        // which sql() writes the conditions.
        return match_.bind(statement, bindPeriod(statement, index));
    }

    // The rows of `window`, read in the journal's order without going over every match.
    WindowRows window(ListWindow window) const {
        // windowRows gets the match apart from the rest, plus the period's conditions, the order
        // and a binder for the bounds.
        return windowRows(match_, {periodConditions(), JOURNAL_ORDER_BY,
                                   [this](Statement& statement, int index) { return bindPeriod(statement, index); }},
                          window);
    }

private:
    std::string periodConditions() const {
        std::string where;
        for (const auto& condition : conditions_) where += (where.empty() ? "" : " AND ") + condition;
        return where;
    }

    int bindPeriod(Statement& statement, int index) const {
        // Each bound takes the next index. A daily period bound from 1 puts the start at 1 and the
        // end at 2, then returns 3.
        for (const auto bound : bounds_) statement.bind(index++, bound);
        return index;
    }

    // BETWEEN includes both ends, so an entry dated exactly at bounds.end still belongs to the
    // period.
    void between(const LocalDayBounds& bounds) {
        conditions_.push_back("s.date BETWEEN ? AND ?");
        bounds_.push_back(bounds.start.ms);
        bounds_.push_back(bounds.end.ms);
    }

    SearchMatch match_;
    std::vector<std::string> conditions_;
    std::vector<std::int64_t> bounds_;
};

}  // namespace

// Matching is exact and case-sensitive: "Daily" gives nullopt.
std::optional<JournalPeriod> journalPeriodNamed(std::string_view name) {
    if (name == "daily") return JournalPeriod::Daily;
    if (name == "weekly") return JournalPeriod::Weekly;
    if (name == "monthly") return JournalPeriod::Monthly;
    if (name == "all") return JournalPeriod::All;
    return std::nullopt;
}

std::string_view journalPeriodLabel(JournalPeriod period) {
    switch (period) {
        case JournalPeriod::Daily: return "Jour";
        case JournalPeriod::Weekly: return "Semaine";
        case JournalPeriod::Monthly: return "Mois";
        case JournalPeriod::All: return "Tout";
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

JournalFigures journalFigures(Store& store, const JournalFilter& filter) {
    const JournalWhere where(store, filter);
    // The whole ledger's figures are kept as entries come and go.
    auto& sums = store.db().cached(
        where.wholeLedger() ? std::string("SELECT entries, income, expense FROM searchLedgerTotals")
                            : "SELECT count(*), total(CASE WHEN s.type = 'RECETTE' THEN s.amount END),"
                              " total(CASE WHEN s.type = 'DEPENSE' THEN s.amount END) FROM searchLedger s" +
                                  where.sql());
    where.bind(sums, 1);
    // The filtered aggregate always yields one row. total() gives 0.0 rather than NULL when
    // nothing matches, so empty figures read as 0.
    sums.step();
    JournalFigures figures{sums.integer(0), sums.real(1), sums.real(2)};
    // The statement is cached and used again, so it is reset before returning; otherwise the next
    // call could not step it.
    sums.reset();
    return figures;
}

JournalPage journalPage(Store& store, const JournalFilter& filter, ListWindow window) {
    const WindowRows shown = JournalWhere(store, filter).window(window);
    // The window's ids become full records in the same order; `more` tells whether matches follow
    // the window.
    return {recordsInOrder(store, "financialTransactions", shown.ids), shown.more};
}

std::vector<std::int64_t> journalSelection(Store& store, const JournalFilter& filter,
                                           const std::optional<std::vector<std::int64_t>>& ids) {
    const JournalWhere where(store, filter);
    // The ticked entries go in as one JSON list, whatever their number.
    Statement selected(store.db().handle(),
                       "SELECT s.id FROM searchLedger s" +
                           where.sql(ids ? "s.id IN (SELECT value FROM json_each(?))" : "") + JOURNAL_ORDER);
    int index = 1;
    // The ids' condition comes first in the WHERE, so they bind at index 1 as one JSON text: ids 4
    // and 9 bind as "[4,9]".
    if (ids) selected.bind(index++, std::string_view(nlohmann::json(*ids).dump()));
    where.bind(selected, index);
    std::vector<std::int64_t> found;
    while (selected.step()) found.push_back(selected.integer(0));
    return found;
}

std::vector<JournalLine> journalLines(Store& store, const JournalFilter& filter, std::int64_t limit) {
    const JournalWhere where(store, filter);
    // Column indexes, in the order of the SELECT list.
    enum Col { Date, Type, Amount, Category, Description };
    Statement lines(store.db().handle(),
                    "SELECT s.date, f.type, s.amount, f.category, f.description"
                    " FROM searchLedger s JOIN financialTransactions f ON f.id = s.id" +
                        where.sql() + JOURNAL_ORDER + " LIMIT ?");
    // The LIMIT goes at the index the filter's binding leaves free. SQLite reads a negative LIMIT
    // as no limit, which is how -1 returns every line.
    lines.bind(where.bind(lines, 1), limit);
    std::vector<JournalLine> found;
    while (lines.step()) {
        JournalLine line;
        // A NULL date, possible only under "all", leaves the line's date empty.
        if (!lines.isNull(Date)) line.date = Instant{lines.integer(Date)};
        line.type = lines.text(Type);
        line.amount = lines.real(Amount);
        line.category = lines.text(Category);
        line.description = lines.text(Description);
        found.push_back(std::move(line));
    }
    return found;
}

nlohmann::json toJson(const JournalPage& page) { return {{"rows", page.rows}, {"more", page.more}}; }

nlohmann::json toJson(const JournalFigures& figures) {
    // The count is written as it is; the three amounts go through numberJson, and net comes from
    // the same two totals.
    return {{"matchCount", figures.matchCount},
            {"income", numberJson(figures.income)},
            {"expense", numberJson(figures.expense)},
            {"net", numberJson(figures.net())}};
}

}  // namespace koralis
