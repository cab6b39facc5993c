// The search tables: kept exact by every way the store is written, rebuilt when stale, and
// read through indexes only.
#include <sqlite3.h>

#include <set>

#include "core/money/shifts.h"
#include "core/stock/tests/stock_fixture.h"
#include "core/store/search_tables.h"
#include "core/store/tests/search_exactness.h"

namespace koralis::testing {
namespace {

class SearchTables : public StockShop {
protected:
    void expectExact(const std::string& after) { expectSearchTablesExact(store(), after); }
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

    // Debts
    const nlohmann::json debt = {{"contactId", 1}, {"type", "CREDIT_CLIENT"}, {"amount", 100}, {"description", ""}};
    const auto first = run("record_debt", debt)["id"];
    run("record_debt", debt);
    nlohmann::json supplier = debt;
    supplier["type"] = "CREDIT_FOURNISSEUR";
    supplier["id"] = first;
    run("update_debt", supplier);
    openCashSession(store(), 0, nowInstant());
    run("settle_debts", {{"contactId", 1}, {"scope", "ALL"}, {"amount", 150}, {"addToAccounting", true}});
    store().transact([](WriteTx& tx) { tx.insert("credits", {{"contactId", 2}, {"type", "CREDIT_CLIENT"}, {"amount", 5}}); });
    expectExact("debts recorded, retyped, settled, and one without a date");
    run("delete_debts", {{"ids", {first}}});
    expectExact("a debt deleted");

    store().transact([](WriteTx& tx) { tx.eraseEverything(); });
    expectExact("everything erased");
    enter(entry("Après", "1"));
    expectExact("an entry after the erase");
}

// Catches: a sale's write path that bypasses the triggers: products leaving and coming back to
// the point of sale's list as their stock crosses zero (with their group's figures), a sale
// replaced whole when modified, a customer created by a credit sale, renamed, retyped or deleted
// under its sales, sales deleted in bulk.
TEST_F(SearchTables, EverySaleWritePathKeepsThemExact) {
    const auto phone = enter(entry("iPhone 15", "2"));
    auto watch = entry("Montre", "3");
    watch["category"] = "Montres";
    const auto watchId = enter(watch);
    run("open_shift", {{"openBalance", 0}});
    const auto line = [](std::int64_t product, double quantity) {
        return nlohmann::json{{"productId", product}, {"quantity", quantity}};
    };
    const auto cash = run("validate_sale", {{"lines", {line(phone, 2)}}, {"paymentMethod", "ESPECE"}, {"isCredit", false}})["saleId"];
    const auto credit = run("validate_sale", {{"lines", {line(watchId, 1)}}, {"paymentMethod", "ESPECE"}, {"isCredit", true},
                                              {"walkInName", "Hery"}})["saleId"];
    expectExact("a product sold out, a credit sale for a walk-in");

    run("validate_sale", {{"saleId", cash}, {"lines", {line(phone, 1), line(watchId, 2)}}, {"paymentMethod", "MOBILE_MONEY"},
                          {"paymentRef", "MP1"}, {"isCredit", false}});
    expectExact("a sale modified");

    const auto customer = run("read_records", {{"table", "contacts"}})[0]["id"];
    run("update_contact", {{"id", customer}, {"name", "Hery Rabe"}, {"type", "CLIENT"}, {"balance", 0}});
    expectExact("a customer renamed");
    run("update_contact", {{"id", customer}, {"name", "Hery Rabe"}, {"type", "FOURNISSEUR"}, {"balance", 0}});
    expectExact("a customer turned supplier");
    run("delete_contact", {{"id", customer}});
    expectExact("a customer deleted");
    store().transact([&](WriteTx& tx) { tx.insert("contacts", {{"id", customer}, {"name", "Revenu"}, {"type", "CLIENT"}}); });
    expectExact("a customer back under its old id");

    run("delete_sales", {{"ids", {cash, credit}}});
    expectExact("sales deleted, their products back in stock");
}

// Catches: a count, a sheet or a sheet's rows written without their search rows following (a
// sheet replaced whole, its rows changed by raw SQL, a count deleted, a full erase), or the
// inventory's totals drifting from its rows.
TEST_F(SearchTables, CountsAndSheetsKeepThemExact) {
    enter(entry("Redmi 13", "4"));
    run("add_manual_count", {{"day", "2025-12-14"}, {"productName", "Redmi 13"}, {"physicalQty", 3}});
    const auto second = run("add_manual_count", {{"productName", "Clavier"}, {"physicalQty", "2"}, {"comment", "Abîmé"}});
    const auto sheet = run("save_product_sheet", {{"productName", "Redmi 13"},
                                                  {"characteristics", {{{"label", "RAM"}, {"value", "8 Go"}}}}});
    expectExact("counts and a sheet added");

    run("save_product_sheet", {{"id", sheet["id"]}, {"productName", "Redmi 13C"}, {"notes", "Neuf"},
                               {"characteristics", nlohmann::json::array()}});
    store().db().exec("UPDATE productProfiles SET characteristics = '[{\"label\":\"Écran\",\"value\":\"6,7\"}]'");
    run("delete_manual_count", {{"id", second["id"]}});
    expectExact("a sheet replaced, its rows rewritten, a count deleted");

    store().db().exec("UPDATE productProfiles SET characteristics = 'pas du JSON'");
    store().db().exec("UPDATE manualInventories SET date = 'pas une date'");
    expectExact("rows that are no JSON and a count without date");

    run("delete_product_sheet", {{"id", sheet["id"]}});
    store().transact([](WriteTx& tx) { tx.eraseEverything(); });
    expectExact("a sheet deleted and everything erased");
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

// Catches: a replenishment at the same prices making every earlier entry line of the product again
// (a product entered for years would cost more at each entry), or a repricing that no longer does.
TEST_F(SearchTables, AReplenishmentTouchesOnlyWhatChanged) {
    enter(entry("Coque neuve", "5"));
    for (int i = 0; i < 40; ++i) enter(entry("Coque MagSafe", "5"));
    sqlite3* db = store().db().handle();
    const auto rowsWrittenBy = [&](const nlohmann::json& form) {
        const int before = sqlite3_total_changes(db);
        enter(form);
        return sqlite3_total_changes(db) - before;
    };
    const int withOneLine = rowsWrittenBy(entry("Coque neuve", "5"));
    const int withFortyLines = rowsWrittenBy(entry("Coque MagSafe", "5"));
    EXPECT_LE(withFortyLines, withOneLine + 5);
    auto repriced = entry("Coque MagSafe", "5");
    repriced["buyPrice"] = "1200";
    EXPECT_GT(rowsWrittenBy(repriced), withOneLine + 40);
    expectExact("replenishments at the same price, then at a new one");
    EXPECT_EQ(run("stock_entry_figures", {{"search", "1.200 ar"}})["matchCount"], 42);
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
    const auto phone = enter(entry("iPhone 15", "4"));
    run("add_contact", {{"name", "Rabe"}, {"type", "CLIENT"}});
    run("open_shift", {{"openBalance", 0}});
    run("validate_sale", {{"lines", {{{"productId", phone}, {"quantity", 1}}}}, {"paymentMethod", "ESPECE"}, {"isCredit", false},
                          {"customerId", 1}});
    run("add_manual_count", {{"productName", "iPhone 15"}, {"physicalQty", 3}});
    run("save_product_sheet", {{"productName", "iPhone 15"}, {"characteristics", nlohmann::json::array()}});
    run("add_ledger_entry", {{"type", "DEPENSE"}, {"amount", 1500}, {"category", "iPhone"}});
    const auto readLists = [&](const char* search) {
        StatementLog log(store().db().handle());
        run("stock_products", {{"search", search}, {"offset", 0}, {"limit", 60}});
        run("stock_entry_history", {{"search", search}});
        run("stock_entry_figures", {{"search", search}});
        run("contacts_list", {{"search", search}, {"type", "CLIENT"}});
        run("contacts_list", {{"search", search}});
        run("pos_products", {{"search", search}, {"offset", 0}, {"limit", 60}});
        run("sales_history", {{"search", search}});
        run("inventory_products", {{"search", search}, {"offset", 0}, {"limit", 60}});
        run("inventory_figures", {{"search", search}});
        run("pos_product_figures", {{"search", search}});
        run("manual_counts", {{"search", search}});
        run("product_sheets", {{"search", search}});
        // Accounting.
        for (const char* period : {"daily", "weekly", "monthly", "all"}) {
            run("ledger_journal", {{"period", period}, {"search", search}, {"offset", 0}, {"limit", 60}});
            run("ledger_journal_figures", {{"period", period}, {"search", search}});
        }
        return log.selects;
    };
    for (const char* search : {"", "i", "ip", "iphone"}) {
        const auto selects = readLists(search);
        ASSERT_FALSE(selects.empty());
        for (const auto& sql : selects) {
            const std::string steps = queryPlan(store().db(), sql);
            for (const char* table : {"products", "stockMovements", "contacts", "sales", "manualInventories",
                                      "productProfiles", "financialTransactions"}) {
                EXPECT_EQ(steps.find(std::string("SCAN ") + table + "\n"), std::string::npos) << sql << "\n" << steps;
            }
            if (*search == '\0') {
                EXPECT_EQ(steps.find("USE TEMP B-TREE FOR ORDER BY"), std::string::npos) << sql << "\n" << steps;
            }
        }
    }
}

// --- Debts ---------------------------------------------------------------------------------
// Catches: a debts query that reads the credits table whole (the banner runs on every change
// and every minute, on every screen: it goes through the status index), or that sorts the whole
// list to show its first rows.
TEST_F(SearchTables, DebtQueriesGoThroughIndexes) {
    const auto rabe = run("add_contact", {{"name", "Rabe"}, {"type", "CLIENT"}})["id"];
    const auto debt = run("record_debt", {{"contactId", rabe}, {"type", "CREDIT_CLIENT"}, {"amount", 100},
                                          {"description", ""}, {"dueDay", "2020-01-01"}, {"dueTime", "08:00"}})["id"];
    StatementLog log(store().db().handle());
    run("debts_list", {{"offset", 0}, {"limit", 60}});
    run("debts_list", {{"type", "CREDIT_CLIENT"}});
    run("debts_selection", {{"ids", {debt}}, {"type", "CREDIT_CLIENT"}});
    run("debt_groups", {{"offset", 0}, {"limit", 20}});
    run("overdue_debt_lines");
    run("overdue_debt_group", {{"contactId", rabe}});
    ASSERT_FALSE(log.selects.empty());
    for (const auto& sql : log.selects) {
        const std::string steps = queryPlan(store().db(), sql);
        EXPECT_EQ(steps.find("SCAN credits\n"), std::string::npos) << sql << "\n" << steps;
        EXPECT_EQ(steps.find("SCAN c\n"), std::string::npos) << sql << "\n" << steps;
        if (sql.find("LIMIT") != std::string::npos) {
            EXPECT_EQ(steps.find("USE TEMP B-TREE FOR ORDER BY"), std::string::npos) << sql << "\n" << steps;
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
