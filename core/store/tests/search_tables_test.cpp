// The search tables: kept exact by every way the store is written, rebuilt when stale, and
// read through indexes only.
#include <sqlite3.h>

#include <set>

#include "core/stock/tests/stock_fixture.h"
#include "core/store/search_tables.h"

namespace koralis::testing {
namespace {

class SearchTables : public StockShop {
protected:
    // Every search table holds exactly what its definition computes from the records now, and its
    // trigram index agrees with it.
    void expectSame(const std::string& name, const std::string& fresh, const std::string& after) {
        const std::string kept = "SELECT * FROM \"" + name + "\"";
        for (const auto& [from, to] : {std::pair{kept, fresh}, std::pair{fresh, kept}}) {
            Statement difference(store().db().handle(), from + " EXCEPT " + to);
            EXPECT_FALSE(difference.step()) << name << " differs from its records after " << after << ": row "
                                            << difference.integer(0);
        }
    }

    void expectExact(const std::string& after) {
        Database& db = store().db();
        for (const auto& summary : searchSummaries()) expectSame(summary.name, summary.fresh, after);
        for (const auto& table : searchTables()) {
            expectSame(table.name, table.select, after);
            const std::string fts = table.name + "_fts";
            EXPECT_NO_THROW(db.exec("INSERT INTO \"" + fts + "\"(\"" + fts + "\", rank) VALUES ('integrity-check', 1)"))
                << fts << " after " << after;
        }
    }
};

// Catches: a write path that bypasses the triggers (bulk deletion, a product renamed or repriced
// under its history lines, a record replaced whole, raw SQL in the stock recomputation, a
// contact's type changed, a product deleted with its movements, a full erase).
TEST_F(SearchTables, EveryWritePathKeepsThemExact) {
    const auto phone = enter(entry("iPhone 15", "4", "2025-05-23"));
    const auto cable = enter(entry("Câble", "2", "2025-05-24"));
    enter(entry("IPHONE 15", "6", "2025-05-30"));
    expectExact("product entries and a replenishment");

    auto edited = edit(phone, "-3");
    edited["name"] = "iPhone 15 Pro";
    edited["sellPrice"] = "1999000";
    run("update_product", edited);
    expectExact("a product edited under its history lines");

    const auto lines = movements(phone);
    run("delete_stock_entries", {{"ids", {lines[0]["id"]}}});
    expectExact("a history line deleted and the stock recomputed");

    run("add_contact", {{"name", "Rabe"}, {"type", "CLIENT"}});
    run("update_contact", {{"id", 1}, {"name", "Rabé & Fils"}, {"type", "FOURNISSEUR"}, {"balance", 0}});
    expectExact("a contact renamed and its type changed");

    store().transact([&](WriteTx& tx) {
        auto product = *tx.store().get("products", cable);
        product["category"] = "Accessoires pour téléphone";
        tx.put("products", product);
        tx.update("stockMovements", movements(cable)[0]["id"].get<std::int64_t>(), {{"comment", "Arrivage"}});
        tx.insert("stockMovements", {{"productId", 999}, {"type", "IN"}, {"quantityAdded", 1}, {"comment", "orphan"}});
    });
    expectExact("a product replaced whole, a line commented, an orphan line");

    run("delete_product", {{"id", cable}});
    store().transact([](WriteTx& tx) { tx.insert("products", {{"id", 999}, {"name", "Adopté"}, {"currentStock", 1}}); });
    expectExact("a product deleted, and a product arriving under an orphan line");

    store().transact([](WriteTx& tx) { tx.eraseEverything(); });
    expectExact("everything erased");
    enter(entry("Après", "1"));
    expectExact("an entry after the erase");
}

// Catches: texts left from another clock or other definitions after a restart (they hold local
// dates), and a rebuild that loses or doubles rows.
TEST_F(SearchTables, StaleTablesAreRebuiltAtStart) {
    enter(entry("Ancien", "1", "2025-05-23"));
    store().db().exec("UPDATE searchState SET value = 'from another clock'");
    // As if the index were wrong.
    store().db().exec("INSERT INTO searchProducts_fts (searchProducts_fts) VALUES ('delete-all')");
    app_.reset();
    app_ = std::make_unique<Application>(folder_.path());
    expectExact("a restart with stale search tables");
    EXPECT_EQ(run("stock_products", {{"search", "ancien"}})["matchCount"], 1);
}

// ---- Accounting and dashboard ----

// Catches: a ledger write path that leaves the journal's search rows or its kept figures behind
// (a manual entry, an entry changed in place or replaced whole, the bulk deletion, a full erase),
// and the kept stock value at buying prices drifting as products change.
TEST_F(SearchTables, LedgerWritePathsKeepThemExact) {
    run("add_ledger_entry", {{"type", "DEPENSE"}, {"amount", 1500}, {"category", "Transport"}});
    run("add_ledger_entry", {{"type", "RECETTE"}, {"amount", 9000}, {"category", "Apport"}, {"description", "Capital"}});
    store().transact([](WriteTx& tx) {
        tx.insert("financialTransactions", {{"type", "RECETTE"}, {"amount", 250}, {"category", "VENTE"}});
    });
    expectExact("manual entries and an entry without a date");

    store().transact([](WriteTx& tx) {
        tx.update("financialTransactions", 1, {{"amount", 2500}, {"type", "RECETTE"}});
        auto entry = *tx.store().get("financialTransactions", 2);
        entry["category"] = "Bonus";
        tx.put("financialTransactions", entry);
    });
    expectExact("entries changed in place and replaced whole");

    run("delete_ledger_entries", {{"period", "all"}, {"search", ""}, {"ids", {1, 3}}});
    expectExact("entries deleted from the journal");

    const auto phone = enter(entry("iPhone 15", "4"));
    run("update_product", edit(phone, "-3"));
    store().transact([&](WriteTx& tx) { tx.update("products", phone, {{"currentStock", -2}, {"buyPrice", 1200}}); });
    expectExact("a stock lowered, then made negative by an older writer");

    store().transact([](WriteTx& tx) { tx.eraseEverything(); });
    expectExact("everything erased");
}

// ---- end of accounting and dashboard ----

// Every statement a command prepares, for its query plan.
class StatementLog {
public:
    explicit StatementLog(sqlite3* db) : db_(db) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementLog::record, this);
    }
    ~StatementLog() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    std::set<std::string> selects;

private:
    static int record(unsigned, void* self, void* statement, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && std::string_view(sql).starts_with("SELECT")) static_cast<StatementLog*>(self)->selects.insert(sql);
        return 0;
    }
    sqlite3* db_;
};

std::string queryPlan(Database& db, const std::string& sql) {
    Statement plan(db.handle(), "EXPLAIN QUERY PLAN " + sql);
    std::string steps;
    while (plan.step()) steps += plan.text(3) + "\n";
    return steps;
}

// Catches: a list query that reads a growing record table whole (at any search length: empty,
// one or two characters, a trigram phrase), or that sorts the whole list in a temporary tree to
// show its first rows. With a search, sorting the matches alone (kept to the rows shown) is the
// right plan.
TEST_F(SearchTables, ListQueriesGoThroughIndexes) {
    enter(entry("iPhone 15", "4"));
    run("add_contact", {{"name", "Rabe"}, {"type", "CLIENT"}});
    run("add_ledger_entry", {{"type", "DEPENSE"}, {"amount", 1500}, {"category", "iPhone"}});
    const auto readLists = [&](const char* search) {
        StatementLog log(store().db().handle());
        run("stock_products", {{"search", search}, {"offset", 0}, {"limit", 60}});
        run("stock_entry_history", {{"search", search}});
        run("contacts_list", {{"search", search}, {"type", "CLIENT"}});
        run("contacts_list", {{"search", search}});
        // Accounting.
        for (const char* period : {"daily", "weekly", "monthly", "all"}) {
            run("ledger_journal", {{"period", period}, {"search", search}, {"offset", 0}, {"limit", 60}});
        }
        return log.selects;
    };
    for (const char* search : {"", "i", "ip", "iphone"}) {
        const auto selects = readLists(search);
        ASSERT_FALSE(selects.empty());
        for (const auto& sql : selects) {
            const std::string steps = queryPlan(store().db(), sql);
            for (const char* table : {"products", "stockMovements", "contacts", "financialTransactions"}) {
                EXPECT_EQ(steps.find(std::string("SCAN ") + table + "\n"), std::string::npos) << sql << "\n" << steps;
            }
            if (*search == '\0') {
                EXPECT_EQ(steps.find("USE TEMP B-TREE FOR ORDER BY"), std::string::npos) << sql << "\n" << steps;
            }
        }
    }
}

// ---- Accounting and dashboard ----

// Catches: a dashboard figure or list, or the journal's selection, that reads a growing record
// table whole instead of going through its date, stock or id index. (Their sorts are over the few
// rows an index range gives: the five newest dates, the products in low stock, the ticked ids.)
TEST_F(SearchTables, DashboardQueriesGoThroughIndexes) {
    enter(entry("iPhone 15", "4"));
    run("add_ledger_entry", {{"type", "DEPENSE"}, {"amount", 1500}, {"category", "Transport"}});
    StatementLog log(store().db().handle());
    run("ledger_selection", {{"period", "daily"}, {"search", ""}, {"ids", {1, 2}}});
    run("ledger_selection", {{"period", "all"}, {"search", "tra"}});
    run("dashboard_day", {{"day", "2025-05-23"}});
    run("dashboard_sales", {{"start", "2025-05-01"}, {"end", "2025-05-23"}});
    run("dashboard_customer_debts", {{"start", "2025-05-01"}, {"end", "2025-05-23"}});
    run("dashboard_stock_value", {{"day", "2025-05-01"}});
    run("dashboard_recent_sales");
    run("low_stock_products");
    ASSERT_FALSE(log.selects.empty());
    for (const auto& sql : log.selects) {
        const std::string steps = queryPlan(store().db(), sql);
        for (const char* table : {"products", "stockMovements", "financialTransactions", "sales", "credits"}) {
            EXPECT_EQ(steps.find(std::string("SCAN ") + table + "\n"), std::string::npos) << sql << "\n" << steps;
        }
    }
}

// ---- end of accounting and dashboard ----

}  // namespace
}  // namespace koralis::testing
