// A keystroke in the lists that grow, against a plain SQL over the records: the rows answered are
// the first matches in the list's order (or those of a window deeper in it), whether rows follow
// them is said right, and the figures are those of every match, whichever way the core finds them
// (reading the list in its order, or asking the trigram index).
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

    // Products and ledger entries in the same pattern. Products, in the lists' orders: 6,000
    // "Alpha" accessories, one in 200 of brand "gamma"; then 1,000 "Gamma rare" in a category of
    // their own that sorts after (bunched far along the list, yet many: "gamma" walks the list's
    // ids to them, where "rare 7" orders its 111 matches alone); one "Gamma épuisé" out of stock
    // (in the inventory, not at the point of sale). The ledger, newest first: 6,000 sales'
    // receipts, one in 200 described "gamma"; 150 expenses "Gamma" two years older; one "Gamma"
    // entry without a date.
    void makeProductsAndLedger() {
        store().transact([&](WriteTx& tx) {
            const auto rows = [&](const std::string& sql) { tx.db().exec(sql); };
            const std::string series = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ";
            rows(series + "6000) INSERT INTO products (name, category, brand, currentStock, buyPrice, sellPrice, unit)"
                          " SELECT 'Alpha ' || i, 'Accessoires', CASE WHEN i % 200 = 0 THEN 'gamma' END,"
                          " 1 + i % 3, 1000 + i % 7, 2000, 'PIECE' FROM n");
            rows(series + "1000) INSERT INTO products (name, category, currentStock, buyPrice, sellPrice, unit)"
                          " SELECT 'Gamma rare ' || i, 'Zinzolins', 2, 500 + i, 900, 'PIECE' FROM n");
            rows("INSERT INTO products (name, category, currentStock, buyPrice, sellPrice, unit)"
                 " VALUES ('Gamma épuisé', 'Zinzolins', 0, 10, 20, 'PIECE')");
            rows(series + "6000) INSERT INTO financialTransactions (date, type, amount, category, description, shiftId)"
                          " SELECT 1735689600000 + i * 60000, 'RECETTE', 1000 + i, 'VENTE',"
                          " CASE WHEN i % 200 = 0 THEN 'gamma' ELSE 'Vente #' || i END, 1 FROM n");
            rows(series + "150) INSERT INTO financialTransactions (date, type, amount, category, description, shiftId)"
                          " SELECT 1672531200000 + i * 60000, 'DEPENSE', 500, 'Transport', 'Gamma', 1 FROM n");
            rows("INSERT INTO financialTransactions (type, amount, category, description, shiftId)"
                 " VALUES ('DEPENSE', 7, 'Transport', 'Gamma sans date', 1)");
            tx.touched("products");
            tx.touched("financialTransactions");
        });
    }

    // One aggregate row over the rows of `searchTable`'s definition that hold `search`.
    std::vector<double> aggregate(const std::string& searchTable, const std::string& columns,
                                  const std::string& search) {
        Statement row(store().db().handle(), "SELECT " + columns + " FROM (" + definition(searchTable) +
                                                 ") s WHERE instr(text, ?) > 0");
        row.bind(1, std::string_view(search));
        EXPECT_TRUE(row.step());
        std::vector<double> values;
        for (int c = 0; c < row.columnCount(); ++c) values.push_back(row.real(c));
        return values;
    }

    // The point of sale's list as plain SQL lays it out: "# heading" for a group, the id for a
    // product; and each group's "heading count stock".
    std::vector<std::string> expectedSaleRows(const std::string& search, std::vector<std::string>& groups) {
        Statement rows(store().db().handle(),
                       "SELECT heading, id, stock FROM (" + definition("searchSaleProducts") +
                           ") s WHERE instr(text, ?) > 0 ORDER BY headingRank, headingKey, heading, nameKey, id");
        rows.bind(1, std::string_view(search));
        std::vector<std::string> laidOut;
        std::string heading;
        std::int64_t count = 0;
        double stock = 0;
        const auto endGroup = [&] {
            if (count) groups.push_back(heading + " " + std::to_string(count) + " " + nlohmann::json(stock).dump());
        };
        while (rows.step()) {
            if (laidOut.empty() || rows.text(0) != heading) {
                endGroup();
                heading = rows.text(0);
                count = 0;
                stock = 0;
                laidOut.push_back("# " + heading);
            }
            ++count;
            stock += rows.real(2);
            laidOut.push_back(std::to_string(rows.integer(1)));
        }
        endGroup();
        return laidOut;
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
// in order (as a phrase, as two letters, as one letter), one that few rows hold, a few far along
// the list, none, and every row.
const char* const SEARCHES[] = {"alpha", "gamma", "ga", "g", "aussi", "rare 7", "introuvable", ""};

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

// The ids of `rows` from `offset`, at most `limit` of them, and whether rows follow.
struct ExpectedWindow {
    std::vector<std::int64_t> ids;
    bool more;
};
ExpectedWindow windowOf(const std::vector<std::int64_t>& rows, std::size_t offset, std::size_t limit) {
    ExpectedWindow window{{}, rows.size() > offset + limit};
    for (std::size_t i = offset; i < rows.size() && i < offset + limit; ++i) window.ids.push_back(rows[i]);
    return window;
}

std::vector<std::int64_t> idsOf(const nlohmann::json& rows) {
    std::vector<std::int64_t> ids;
    for (const auto& row : rows) ids.push_back(row["id"]);
    return ids;
}

// The windows each list is asked for: its first rows, and rows deep in the list.
const std::pair<std::size_t, std::size_t> WINDOWS[] = {{0, 100}, {5950, 150}};

// Catches: an automatic inventory window that is not the matches from its offset in the list's
// order (the ordered read given up too soon, rows past it skipped), "more" wrong, and a count or
// totals that differ from a plain sum over the records.
TEST_F(ListSearches, AutomaticInventoryAgreesWithPlainSql) {
    makeShop();
    makeProductsAndLedger();
    for (const std::string search : SEARCHES) {
        const auto matches = expectedIds("searchInventory", "s.category COLLATE FRENCH, s.name COLLATE FRENCH, s.id", search);
        for (const auto& [offset, limit] : WINDOWS) {
            const auto expected = windowOf(matches, offset, limit);
            const auto answer = run("inventory_products", {{"search", search}, {"offset", offset}, {"limit", limit}});
            EXPECT_EQ(idsOf(answer["rows"]), expected.ids) << '"' << search << "\" from " << offset;
            EXPECT_EQ(answer["more"], expected.more) << '"' << search << "\" from " << offset;
        }
        const auto sums = aggregate("searchInventory", "count(*), total(quantity), total(buyValue), total(sellValue)", search);
        const auto figures = run("inventory_figures", {{"search", search}});
        EXPECT_EQ(figures["matchCount"], sums[0]) << '"' << search << '"';
        EXPECT_EQ(figures["totals"], (nlohmann::json{{"quantity", sums[1]}, {"buyValue", sums[2]}, {"sellValue", sums[3]}}))
            << '"' << search << '"';
    }
}

// Catches: a point-of-sale window whose headings or products are not those of the whole grouped
// list at its place (groups cut where the ordered read stopped, a heading counted twice), "more"
// wrong, and group figures or a row count that differ from plain SQL.
TEST_F(ListSearches, PointOfSaleProductsAgreeWithPlainSql) {
    makeShop();
    makeProductsAndLedger();
    for (const std::string search : SEARCHES) {
        std::vector<std::string> groups;
        const auto laidOut = expectedSaleRows(search, groups);
        for (const auto& [offset, limit] : WINDOWS) {
            const auto answer = run("pos_products", {{"search", search}, {"offset", offset}, {"limit", limit}});
            std::vector<std::string> shown;
            for (const auto& row : answer["rows"]) {
                shown.push_back(row.contains("group") ? "# " + row["group"]["heading"].get<std::string>()
                                                      : std::to_string(row["product"]["id"].get<std::int64_t>()));
            }
            const auto begin = laidOut.begin() + static_cast<std::ptrdiff_t>(std::min(offset, laidOut.size()));
            const auto end = laidOut.begin() + static_cast<std::ptrdiff_t>(std::min(offset + limit, laidOut.size()));
            EXPECT_EQ(shown, std::vector<std::string>(begin, end)) << '"' << search << "\" from " << offset;
            EXPECT_EQ(answer["more"], laidOut.size() > offset + limit) << '"' << search << "\" from " << offset;
        }
        const auto figures = run("pos_product_figures", {{"search", search}});
        std::vector<std::string> counted;
        for (const auto& g : figures["groups"]) {
            counted.push_back(g["heading"].get<std::string>() + " " + g["count"].dump() + " " +
                              nlohmann::json(g["stock"].get<double>()).dump());
        }
        EXPECT_EQ(counted, groups) << '"' << search << '"';
        EXPECT_EQ(figures["matchCount"], laidOut.size()) << '"' << search << '"';
    }
}

// Catches: a journal window that is not the matches from its offset, newest first (an entry
// without a date not last), "more" wrong, and a count or sums that differ from plain SQL.
TEST_F(ListSearches, LedgerJournalAgreesWithPlainSql) {
    makeShop();
    makeProductsAndLedger();
    for (const std::string search : SEARCHES) {
        const auto matches = expectedIds("searchLedger", "s.date DESC, s.id DESC", search);
        for (const auto& [offset, limit] : WINDOWS) {
            const auto expected = windowOf(matches, offset, limit);
            const auto answer =
                run("ledger_journal", {{"period", "all"}, {"search", search}, {"offset", offset}, {"limit", limit}});
            EXPECT_EQ(idsOf(answer["rows"]), expected.ids) << '"' << search << "\" from " << offset;
            EXPECT_EQ(answer["more"], expected.more) << '"' << search << "\" from " << offset;
        }
        const auto sums = aggregate("searchLedger",
                                    "count(*), total(CASE WHEN type = 'RECETTE' THEN amount END),"
                                    " total(CASE WHEN type = 'DEPENSE' THEN amount END)",
                                    search);
        const auto figures = run("ledger_journal_figures", {{"period", "all"}, {"search", search}});
        EXPECT_EQ(figures, (nlohmann::json{{"matchCount", sums[0]}, {"income", sums[1]}, {"expense", sums[2]},
                                            {"net", sums[1] - sums[2]}}))
            << '"' << search << '"';
    }
}

}  // namespace
}  // namespace koralis::testing
