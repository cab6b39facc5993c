// A keystroke in the lists that grow, against a plain SQL over the records: the rows answered are
// the first matches in the list's order and the figures are those of every match, whichever way
// the core finds them (reading the list in its order, or asking the trigram index).
#include <sstream>

#include "core/sales/sales_history.h"
#include "core/stock/entry_history.h"
#include "core/stock/tests/stock_fixture.h"
#include "core/store/search_tables.h"

namespace koralis::testing {
namespace {

class ListSearches : public StockShop {
protected:
    // The ids of `searchTable`'s rows as its definition computes them from the records, whose text
    // holds `search`, in `order`.
    std::vector<std::int64_t> expectedIds(const std::string& searchTable, const std::string& order,
                                          const std::string& search) {
        Statement rows(store().db().handle(), "SELECT id FROM (" + definition(searchTable) +
                                                  ") s WHERE instr(text, ?) > 0 ORDER BY " + order);
        rows.bind(1, std::string_view(search));
        std::vector<std::int64_t> ids;
        while (rows.step()) ids.push_back(rows.integer(0));
        return ids;
    }

    // The history's figures by a plain count over the rows of its definition that hold `search`.
    nlohmann::json expectedFigures(const std::string& search) {
        Statement figures(store().db().handle(),
                          "SELECT count(*), count(DISTINCT productId), total(amount) FROM (" +
                              definition("searchStockEntries") + ") s WHERE instr(text, ?) > 0");
        figures.bind(1, std::string_view(search));
        EXPECT_TRUE(figures.step());
        return {{"matchCount", figures.integer(0)}, {"productCount", figures.integer(1)}, {"totalAmount", figures.real(2)}};
    }

    // A shop whose history holds, from newest to oldest: 6,000 lines of "Alpha", one in 200 of
    // which also says "gamma"; 150 lines of "Gamma rare" two years older; a "Gamma rare" line
    // without a date; and sales' "OUT" lines of "Gamma rare", never listed. "gamma" thus finds a
    // few lines among the many read first in the history's order, and most of its matches far
    // below them. The sales follow the same pattern: 6,000 recent sales to a walk-in "Alpha",
    // one in 200 with a mobile-money reference "gamma", then 150 older ones to "Gamma".
    void makeShop() {
        const auto alpha = enter(entry("Alpha", "1", "2025-01-01"));
        const auto gamma = enter(entry("Gamma rare", "1", "2023-01-01"));
        store().transact([&](WriteTx& tx) {
            const auto rows = [&](const std::string& sql) { tx.db().exec(sql); };
            const std::string series = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ";
            rows(series + "6000) INSERT INTO stockMovements (productId, date, quantityAdded, type, previousStock,"
                          " newStock, costPriceAtTime, comment) SELECT " + std::to_string(alpha) +
                 ", 1735689600000 + i * 60000, 1 + i % 3, 'IN', 0, 0, 1000 + i % 7,"
                 " CASE WHEN i % 200 = 0 THEN 'gamma aussi' END FROM n");
            rows(series + "150) INSERT INTO stockMovements (productId, date, quantityAdded, type, previousStock,"
                          " newStock, costPriceAtTime) SELECT " + std::to_string(gamma) +
                 ", 1672531200000 + i * 60000, 2, 'IN', 0, 0, 500 + i FROM n");
            rows("INSERT INTO stockMovements (productId, quantityAdded, type, costPriceAtTime) VALUES (" +
                 std::to_string(gamma) + ", 5, 'IN', 10)");
            rows(series + "20) INSERT INTO stockMovements (productId, date, quantityAdded, type, costPriceAtTime)"
                          " SELECT " + std::to_string(gamma) + ", 1767225600000 + i, 1, 'OUT', 700 FROM n");
            rows(series + "6000) INSERT INTO sales (date, walkInCustomerName, totalAmount, paymentMethod,"
                          " paymentRef, isCredit, shiftId) SELECT 1735689600000 + i * 60000, 'Alpha', 1000 + i,"
                          " CASE WHEN i % 200 = 0 THEN 'MOBILE_MONEY' ELSE 'ESPECE' END,"
                          " CASE WHEN i % 200 = 0 THEN 'gamma' END, 0, 1 FROM n");
            rows(series + "150) INSERT INTO sales (date, walkInCustomerName, totalAmount, paymentMethod, isCredit,"
                          " shiftId) SELECT 1672531200000 + i * 60000, 'Gamma', 500, 'ESPECE', 0, 1 FROM n");
            tx.touched("stockMovements");
            tx.touched("sales");
        });
    }

private:
    // The rows of a search table as its definition computes them from the records, with the
    // table's column names.
    std::string definition(const std::string& name) {
        const SearchTableDef& table = searchTable(name);
        std::string names = "id";
        std::stringstream columns(table.columns);
        for (std::string column; std::getline(columns, column, ',');) {
            std::stringstream words(column);
            std::string first;
            words >> first;
            names += ", " + first;
        }
        return "WITH d(" + names + ") AS (" + table.select + ") SELECT * FROM d";
    }
};

// The searches: one that most recent rows hold, one whose matches are mostly past the rows read
// in order (as a phrase, as two letters, as one letter), one that few rows hold, none, and every
// row.
const char* const SEARCHES[] = {"alpha", "gamma", "ga", "g", "aussi", "introuvable", ""};

// Catches: a keystroke's lines that are not the first 120 matches in history order (the search
// given up when the first rows read hold few matches, matches past them left out or out of
// order, a line without a date not last), and a count, product count or total that differs from a
// plain count over the records.
TEST_F(ListSearches, EntryHistoryAgreesWithPlainSql) {
    makeShop();
    for (const std::string search : SEARCHES) {
        auto expected = expectedIds("searchStockEntries", "s.date DESC, s.id DESC", search);
        if (expected.size() > HISTORY_LINE_LIMIT) expected.resize(HISTORY_LINE_LIMIT);
        const auto answer = run("stock_entry_history", {{"search", search}});
        std::vector<std::int64_t> shown;
        for (const auto& line : answer["lines"]) shown.push_back(line["movement"]["id"]);
        EXPECT_EQ(shown, expected) << '"' << search << '"';

        EXPECT_EQ(run("stock_entry_figures", {{"search", search}}), expectedFigures(search)) << '"' << search << '"';
    }
}

// Catches: a keystroke's sales that are not the first 80 matches in history order, whichever way
// they are found.
TEST_F(ListSearches, SalesHistoryAgreesWithPlainSql) {
    makeShop();
    for (const std::string search : SEARCHES) {
        auto expected = expectedIds("searchSales", "s.date DESC, s.id DESC", search);
        if (expected.size() > SALES_HISTORY_LIMIT) expected.resize(SALES_HISTORY_LIMIT);
        const auto answer = run("sales_history", {{"search", search}});
        std::vector<std::int64_t> shown;
        for (const auto& row : answer["rows"]) shown.push_back(row["id"]);
        EXPECT_EQ(shown, expected) << '"' << search << '"';
    }
}

}  // namespace
}  // namespace koralis::testing
