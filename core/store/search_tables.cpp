#include "core/store/search_tables.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/common/collation.h"
#include "core/common/low_stock.h"
#include "core/common/text.h"
#include "core/platform/local_clock.h"
#include "core/store/records.h"
#include "core/store/sql_functions.h"

namespace koralis {
namespace {

// Raise when a shared format that the texts hold changes (money, dates, number texts, unit
// labels, case mapping, category headings): every search table is then rebuilt at the next start.
// The French sort keys follow the collator's own version.
constexpr int FORMAT_RULES_VERSION = 2;  // 2: full Unicode case mapping

std::string sqlName(std::string_view name) { return "\"" + std::string(name) + "\""; }
std::string ftsName(const SearchTableDef& table) { return table.name + "_fts"; }

// The stock screen's product search: the fifteen pieces of a product, in the screen's order.
SearchTableDef searchProducts() {
    const std::string low = plainNumberText(LOW_STOCK_THRESHOLD);
    return {
        "searchProducts",
        "nameKey TEXT NOT NULL, text TEXT NOT NULL",
        {"nameKey"},
        "SELECT p.id, lower_text(p.name), search_text("
        "  p.name, p.category, p.brand, p.model, p.serialNumber,"
        "  CASE WHEN p.warrantyMonths <> 0 THEN plain_number(p.warrantyMonths) END,"
        "  format_date_time(coalesce(p.entryDate, p.lastUpdated)),"
        "  utc_day(coalesce(p.entryDate, p.lastUpdated)),"
        "  plain_number(p.buyPrice), format_ariary(p.buyPrice),"
        "  plain_number(p.sellPrice), format_ariary(p.sellPrice),"
        "  plain_number(p.currentStock),"
        "  CASE WHEN p.currentStock <= 0 THEN 'rupture épuisé indisponible non disponible stock 0'"
        "       WHEN p.currentStock <= " + low + " THEN 'disponible stock bas alerte faible'"
        "       ELSE 'disponible en stock' END,"
        "  unit_label(p.unit, p.otherUnit))"
        " FROM products p WHERE 1",
        {{"products", "p.id", "id", {}}},
    };
}

// The entry history: every "IN" movement of a product that still exists, with the seventeen
// pieces of its line; the date orders the history and the amount is the line's total.
SearchTableDef searchStockEntries() {
    return {
        "searchStockEntries",
        "productId INTEGER NOT NULL, date INTEGER, amount REAL NOT NULL, text TEXT NOT NULL",
        {"date, id", "productId, amount"},
        "SELECT m.id, m.productId,"
        "  CASE WHEN typeof(m.date) = 'integer' THEN m.date END,"
        "  coalesce(m.quantityAdded, 0) * coalesce(m.costPriceAtTime, 0),"
        "  search_text("
        "    p.name, p.category, p.brand, p.model, p.serialNumber,"
        "    CASE WHEN p.warrantyMonths <> 0 THEN plain_number(p.warrantyMonths) END,"
        "    format_date_time(m.date), utc_day(m.date),"
        "    plain_number(m.quantityAdded),"
        "    plain_number(m.costPriceAtTime), format_ariary(m.costPriceAtTime),"
        "    plain_number(p.buyPrice), format_ariary(p.buyPrice),"
        "    plain_number(coalesce(m.sellPriceAtTime, p.sellPrice)),"
        "    format_ariary(coalesce(m.sellPriceAtTime, p.sellPrice)),"
        "    m.comment, unit_label(p.unit, p.otherUnit))"
        " FROM stockMovements m JOIN products p ON p.id = m.productId WHERE m.type = 'IN'",
        {{"stockMovements", "m.id", "id",
          {"productId", "date", "quantityAdded", "type", "costPriceAtTime", "sellPriceAtTime", "comment"}},
         {"products", "m.productId", "productId",
          {"name", "category", "brand", "model", "serialNumber", "warrantyMonths", "buyPrice", "sellPrice", "unit",
           "otherUnit"}}},
    };
}

// The contacts screen's filter: the name, lower-cased; the type filters beside it.
SearchTableDef searchContacts() {
    return {
        "searchContacts",
        "type TEXT, text TEXT NOT NULL",
        {"type, id"},
        "SELECT c.id, c.type, search_text(c.name) FROM contacts c WHERE 1",
        {{"contacts", "c.id", "id", {}}},
    };
}

// The point of sale's product list: the products in stock, each with the heading of its group and
// French sort keys (groups in the headings' order, unknown headings after them in French order,
// products by name in French order), and its own search line (name, category, brand, model,
// serial number, warranty months) — another text than the stock screen's, so a table of its own.
SearchTableDef searchSaleProducts() {
    return {
        "searchSaleProducts",
        "headingRank INTEGER NOT NULL, headingKey BLOB NOT NULL, heading TEXT NOT NULL, nameKey BLOB NOT NULL,"
        " stock REAL NOT NULL, text TEXT NOT NULL",
        {"headingRank, headingKey, heading, nameKey, id"},
        "SELECT p.id, heading_rank(category_heading(p.category)), french_key(category_heading(p.category)),"
        "  category_heading(p.category), french_key(coalesce(p.name, '')), p.currentStock,"
        "  search_text(p.name, p.category, p.brand, p.model, p.serialNumber, plain_number(p.warrantyMonths))"
        " FROM products p WHERE p.currentStock > 0",
        {{"products", "p.id", "id", {"name", "category", "brand", "model", "serialNumber", "warrantyMonths", "currentStock"}}},
    };
}

// The sales history: one row per sale with the date it is ordered by, its amount, the labels the
// history shows (the customer's name from the customers, the walk-in name, or their stand-ins; the
// payment) and its search line (the date in both forms, the total as digits and as money, both
// labels, the mobile-money reference). A customer renamed, retyped or deleted relabels its sales.
SearchTableDef searchSales() {
    const std::string customer =
        "CASE WHEN s.customerId IS NULL THEN coalesce(nullif(s.walkInCustomerName, ''), 'Client de passage')"
        " ELSE coalesce(c.name, 'Client enregistré') END";
    const std::string payment = "CASE WHEN s.isCredit THEN 'DETTE CLIENT' WHEN s.paymentMethod = '" +
                                std::string(PaymentMethod::MOBILE_MONEY) + "' THEN 'MOBILE MONEY' ELSE 'ESPÈCE' END";
    return {
        "searchSales",
        "date INTEGER, customerId INTEGER, amount REAL NOT NULL, customerLabel TEXT NOT NULL,"
        " paymentLabel TEXT NOT NULL, text TEXT NOT NULL",
        {"date, id", "customerId"},
        "SELECT s.id, CASE WHEN typeof(s.date) = 'integer' THEN s.date END, s.customerId,"
        "  coalesce(s.totalAmount, 0), " + customer + ", " + payment + ","
        "  search_text(format_date_time(s.date), utc_day(s.date), plain_number(s.totalAmount),"
        "    format_ariary(s.totalAmount), " + customer + ", " + payment + ", s.paymentRef)"
        " FROM sales s LEFT JOIN contacts c ON c.id = s.customerId AND c.type = '" +
            std::string(ContactType::CUSTOMER) + "' WHERE 1",
        {{"sales", "s.id", "id", {}}, {"contacts", "s.customerId", "customerId", {"name", "type"}, true}},
    };
}

// The automatic inventory: every product under the keys of its place (category, then name, in
// French order; no category sorts as empty text), its quantity and values for the totals, and its
// search line (name, category, brand, model and serial number, those present).
SearchTableDef searchInventory() {
    const std::string stock = sqlNumberOrZero("p.currentStock");
    return {
        "searchInventory",
        "category TEXT NOT NULL COLLATE FRENCH, name TEXT NOT NULL COLLATE FRENCH, quantity REAL NOT NULL,"
        " buyValue REAL NOT NULL, sellValue REAL NOT NULL, text TEXT NOT NULL",
        {"category, name, id"},
        "SELECT p.id, coalesce(p.category, ''), coalesce(p.name, ''), " + stock + ", " +
            sqlNumberOrZero("p.buyPrice") + " * " + stock + ", " + sqlNumberOrZero("p.sellPrice") + " * " + stock +
            ", search_text(join_present(' ', p.name, p.category, p.brand, p.model, p.serialNumber))"
            " FROM products p WHERE 1",
        {{"products", "p.id", "id",
          {"name", "category", "brand", "model", "serialNumber", "currentStock", "buyPrice", "sellPrice"}}},
    };
}

// The log of manual counts: the counts that have a date, newest first, with their search line
// (product name, category, comment and the date as the screen writes it, those present).
SearchTableDef searchManualCounts() {
    return {
        "searchManualCounts",
        "date INTEGER NOT NULL, text TEXT NOT NULL",
        {"date, id"},
        "SELECT m.id, m.date,"
        "  search_text(join_present(' ', m.productName, m.category, m.comment, format_date_time(m.date)))"
        " FROM manualInventories m WHERE typeof(m.date) = 'integer'",
        {{"manualInventories", "m.id", "id", {}}},
    };
}

// The product sheets, newest first, with their search line: name, category, brand, model, price
// text and notes, those present, then "label value" for each characteristic row. The advised use
// is not searched.
SearchTableDef searchProductSheets() {
    return {
        "searchProductSheets",
        "createdAt INTEGER, text TEXT NOT NULL",
        {"createdAt, id"},
        "SELECT s.id, CASE WHEN typeof(s.createdAt) = 'integer' THEN s.createdAt END,"
        "  search_text(join_present(' ', s.productName, s.category, s.brand, s.model, s.priceText, s.notes,"
        "    CASE WHEN json_valid(s.characteristics) THEN"
        "      (SELECT group_concat(coalesce(json_extract(r.value, '$.label'), '') || ' ' ||"
        "                           coalesce(json_extract(r.value, '$.value'), ''), ' ')"
        "       FROM json_each(s.characteristics) r) END))"
        " FROM productProfiles s WHERE 1",
        {{"productProfiles", "s.id", "id",
          {"productName", "category", "brand", "model", "priceText", "notes", "characteristics", "createdAt"}}},
    };
}

std::string triggerName(const SearchTableDef& table, const SearchSource& source, std::string_view event) {
    return sqlName(table.name + "_" + source.table + "_" + std::string(event));
}

// The stock's value over every product (the stock screen's totals), kept as products change.
SearchSummaryDef stockValue() {
    const auto change = [](const char* sign, const char* ref) {
        const std::string r = ref;
        return std::string("UPDATE searchStockValue SET buy = buy ") + sign + " coalesce(" + r + ".buyPrice * " + r +
               ".currentStock, 0), sell = sell " + sign + " coalesce(" + r + ".sellPrice * " + r +
               ".currentStock, 0), margin = margin " + sign + " coalesce((" + r + ".sellPrice - " + r +
               ".buyPrice) * " + r + ".currentStock, 0);";
    };
    return {
        "searchStockValue",
        "id INTEGER PRIMARY KEY CHECK (id = 1), buy REAL NOT NULL, sell REAL NOT NULL, margin REAL NOT NULL",
        "SELECT 1, total(buyPrice * currentStock), total(sellPrice * currentStock),"
        " total((sellPrice - buyPrice) * currentStock) FROM products",
        "CREATE TRIGGER searchStockValue_products_insert AFTER INSERT ON products BEGIN " + change("+", "new") +
            " END;\n"
            "CREATE TRIGGER searchStockValue_products_delete AFTER DELETE ON products BEGIN " +
            change("-", "old") +
            " END;\n"
            "CREATE TRIGGER searchStockValue_products_update AFTER UPDATE OF buyPrice, sellPrice, currentStock ON "
            "products BEGIN " +
            change("-", "old") + " " + change("+", "new") + " END;\n",
    };
}

// The entry history's figures over every line (the lines, the products they name, their total),
// kept as lines come and go, so that the screen's first answer does not go over the whole history.
// One trigger per change keeps both tables, in this order: the totals read the lines per product.
SearchSummaryDef stockEntryProducts() {
    return {
        "searchStockEntryProducts",
        "productId INTEGER PRIMARY KEY, lines INTEGER NOT NULL",
        "SELECT productId, count(*) FROM searchStockEntries GROUP BY productId",
        "",
    };
}

SearchSummaryDef stockEntryTotals() {
    return {
        "searchStockEntryTotals",
        "id INTEGER PRIMARY KEY CHECK (id = 1), products INTEGER NOT NULL, lines INTEGER NOT NULL, amount REAL NOT NULL",
        "SELECT 1, count(DISTINCT productId), count(*), total(amount) FROM searchStockEntries",
        "CREATE TRIGGER searchStockEntryTotals_insert AFTER INSERT ON searchStockEntries BEGIN"
        " UPDATE searchStockEntryTotals SET lines = lines + 1, amount = amount + new.amount,"
        " products = products + NOT EXISTS (SELECT 1 FROM searchStockEntryProducts WHERE productId = new.productId);"
        " INSERT INTO searchStockEntryProducts (productId, lines) VALUES (new.productId, 1)"
        " ON CONFLICT (productId) DO UPDATE SET lines = lines + 1; END;\n"
        "CREATE TRIGGER searchStockEntryTotals_delete AFTER DELETE ON searchStockEntries BEGIN"
        " UPDATE searchStockEntryProducts SET lines = lines - 1 WHERE productId = old.productId;"
        " DELETE FROM searchStockEntryProducts WHERE productId = old.productId AND lines = 0;"
        " UPDATE searchStockEntryTotals SET lines = lines - 1, amount = amount - old.amount,"
        " products = products - NOT EXISTS (SELECT 1 FROM searchStockEntryProducts WHERE productId = old.productId);"
        " END;\n",
    };
}

// The point of sale's groups over every product in stock (their count and stock), kept as the
// products come and go, so that the list's first answer does not count every product.
SearchSummaryDef saleProductGroups() {
    return {
        "searchSaleGroups",
        "headingRank INTEGER NOT NULL, headingKey BLOB NOT NULL, heading TEXT NOT NULL, products INTEGER NOT NULL,"
        " stock REAL NOT NULL, PRIMARY KEY (headingRank, headingKey, heading)",
        "SELECT headingRank, headingKey, heading, count(*), total(stock) FROM searchSaleProducts"
        " GROUP BY headingRank, headingKey, heading",
        "CREATE TRIGGER searchSaleGroups_insert AFTER INSERT ON searchSaleProducts BEGIN"
        " INSERT INTO searchSaleGroups (headingRank, headingKey, heading, products, stock)"
        " VALUES (new.headingRank, new.headingKey, new.heading, 1, new.stock)"
        " ON CONFLICT (headingRank, headingKey, heading) DO UPDATE SET products = products + 1,"
        " stock = stock + excluded.stock; END;\n"
        "CREATE TRIGGER searchSaleGroups_delete AFTER DELETE ON searchSaleProducts BEGIN"
        " UPDATE searchSaleGroups SET products = products - 1, stock = stock - old.stock"
        " WHERE headingRank = old.headingRank AND headingKey = old.headingKey AND heading = old.heading;"
        " DELETE FROM searchSaleGroups WHERE headingRank = old.headingRank AND headingKey = old.headingKey"
        " AND heading = old.heading AND products = 0; END;\n",
    };
}

// The automatic inventory's figures over every product (count, quantity, values), kept as the
// inventory's rows come and go.
SearchSummaryDef inventorySummary() {
    return {
        "searchInventoryTotals",
        "id INTEGER PRIMARY KEY CHECK (id = 1), products INTEGER NOT NULL, quantity REAL NOT NULL,"
        " buyValue REAL NOT NULL, sellValue REAL NOT NULL",
        "SELECT 1, count(*), total(quantity), total(buyValue), total(sellValue) FROM searchInventory",
        "CREATE TRIGGER searchInventoryTotals_insert AFTER INSERT ON searchInventory BEGIN"
        " UPDATE searchInventoryTotals SET products = products + 1, quantity = quantity + new.quantity,"
        " buyValue = buyValue + new.buyValue, sellValue = sellValue + new.sellValue; END;\n"
        "CREATE TRIGGER searchInventoryTotals_delete AFTER DELETE ON searchInventory BEGIN"
        " UPDATE searchInventoryTotals SET products = products - 1, quantity = quantity - old.quantity,"
        " buyValue = buyValue - old.buyValue, sellValue = sellValue - old.sellValue; END;\n",
    };
}

// --- Debts ---------------------------------------------------------------------------------
// The debts screen's list counts its debts per type ("Tous" is their sum) without a pass over
// every debt; the list itself reads the credits' own date index. A debt without a date, which
// no writer makes, is in neither.
SearchSummaryDef debtCounts() {
    const auto add = [](const char* ref) {
        const std::string r = ref;
        return "INSERT INTO searchDebtCounts (type, debts) SELECT coalesce(" + r + ".type, ''), 1 WHERE " + r +
               ".date IS NOT NULL ON CONFLICT (type) DO UPDATE SET debts = debts + 1;";
    };
    const auto remove = [](const char* ref) {
        const std::string r = ref;
        return "UPDATE searchDebtCounts SET debts = debts - 1 WHERE " + r + ".date IS NOT NULL AND type = coalesce(" + r +
               ".type, ''); DELETE FROM searchDebtCounts WHERE debts = 0;";
    };
    return {
        "searchDebtCounts",
        "type TEXT PRIMARY KEY NOT NULL, debts INTEGER NOT NULL",
        "SELECT coalesce(type, ''), count(*) FROM credits WHERE date IS NOT NULL GROUP BY 1",
        "CREATE TRIGGER searchDebtCounts_insert AFTER INSERT ON credits BEGIN " + add("new") +
            " END;\n"
            "CREATE TRIGGER searchDebtCounts_delete AFTER DELETE ON credits BEGIN " +
            remove("old") +
            " END;\n"
            "CREATE TRIGGER searchDebtCounts_update AFTER UPDATE OF type, date ON credits BEGIN " + remove("old") + " " +
            add("new") + " END;\n",
    };
}
// --- end of Debts --------------------------------------------------------------------------

// ---- Accounting and dashboard ----------------------------------------------------------------

// The ledger's journal: every entry with the seven pieces of its search (the date in both forms,
// description, category, stored type, amount as plain digits and as money). The date (NULL when
// it is not an instant: such an entry passes only the period "all") orders the journal and picks
// the period; type and amount give its figures.
SearchTableDef searchLedger() {
    return {
        "searchLedger",
        "date INTEGER, type TEXT, amount REAL NOT NULL, text TEXT NOT NULL",
        {"date", "date, type, amount"},
        "SELECT f.id,"
        "  CASE WHEN typeof(f.date) = 'integer' AND abs(f.date) <= 8640000000000000 THEN f.date END,"
        "  f.type, coalesce(f.amount, 0),"
        "  search_text(format_date_time(f.date), utc_day(f.date), f.description, f.category, f.type,"
        "    plain_number(coalesce(f.amount, 0)), format_ariary(f.amount))"
        " FROM financialTransactions f WHERE 1",
        {{"financialTransactions", "f.id", "id", {}}},
    };
}

// The journal's figures over the whole ledger (the period "Tout" without a search).
SearchSummaryDef ledgerTotals() {
    const auto change = [](const char* sign, const char* ref) {
        const std::string r = ref;
        return std::string("UPDATE searchLedgerTotals SET entries = entries ") + sign + " 1, income = income " + sign +
               " (CASE WHEN " + r + ".type = 'RECETTE' THEN " + r + ".amount ELSE 0 END), expense = expense " + sign +
               " (CASE WHEN " + r + ".type = 'DEPENSE' THEN " + r + ".amount ELSE 0 END);";
    };
    return {
        "searchLedgerTotals",
        "id INTEGER PRIMARY KEY CHECK (id = 1), entries INTEGER NOT NULL, income REAL NOT NULL, expense REAL NOT NULL",
        "SELECT 1, count(*), total(CASE WHEN type = 'RECETTE' THEN amount END),"
        " total(CASE WHEN type = 'DEPENSE' THEN amount END) FROM searchLedger",
        "CREATE TRIGGER searchLedgerTotals_insert AFTER INSERT ON searchLedger BEGIN " + change("+", "new") +
            " END;\n"
            "CREATE TRIGGER searchLedgerTotals_delete AFTER DELETE ON searchLedger BEGIN " +
            change("-", "old") + " END;\n",
    };
}

// What the stock is worth at buying prices with negative stocks counted as none: the part of the
// dashboard's stock value at a past date that the movements since then leave untouched.
SearchSummaryDef stockHeld() {
    const auto change = [](const char* sign, const char* ref) {
        const std::string r = ref;
        return std::string("UPDATE searchStockHeld SET buy = buy ") + sign + " coalesce(" + r +
               ".buyPrice, 0) * max(coalesce(" + r + ".currentStock, 0), 0);";
    };
    return {
        "searchStockHeld",
        "id INTEGER PRIMARY KEY CHECK (id = 1), buy REAL NOT NULL",
        "SELECT 1, total(coalesce(buyPrice, 0) * max(coalesce(currentStock, 0), 0)) FROM products",
        "CREATE TRIGGER searchStockHeld_products_insert AFTER INSERT ON products BEGIN " + change("+", "new") +
            " END;\n"
            "CREATE TRIGGER searchStockHeld_products_delete AFTER DELETE ON products BEGIN " +
            change("-", "old") +
            " END;\n"
            "CREATE TRIGGER searchStockHeld_products_update AFTER UPDATE OF buyPrice, currentStock ON products BEGIN " +
            change("-", "old") + " " + change("+", "new") + " END;\n",
    };
}

// ---- end of accounting and dashboard ---------------------------------------------------------

// The statements that remove, then add, the search rows of the record `ref` (old or new).
std::string removeRows(const SearchTableDef& table, const SearchSource& source, std::string_view ref) {
    const std::string where = " WHERE " + source.searchKey + " = " + std::string(ref) + ".id;";
    return "INSERT INTO " + sqlName(ftsName(table)) + "(" + sqlName(ftsName(table)) +
           ", rowid, text) SELECT 'delete', id, text FROM " + sqlName(table.name) + where + " DELETE FROM " +
           sqlName(table.name) + where;
}

std::string addRows(const SearchTableDef& table, const SearchSource& source, std::string_view ref) {
    return "INSERT INTO " + sqlName(table.name) + " " + table.select + " AND " + source.selectKey + " = " +
           std::string(ref) + ".id; INSERT INTO " + sqlName(ftsName(table)) + "(rowid, text) SELECT id, text FROM " +
           sqlName(table.name) + " WHERE " + source.searchKey + " = " + std::string(ref) + ".id;";
}

// True when one of `columns` differs between the old and the new record (NULL counted as a value).
std::string anyChanged(const std::vector<std::string>& columns) {
    std::string condition;
    for (const auto& column : columns)
        condition += (condition.empty() ? "" : " OR ") + ("old." + sqlName(column)) + " IS NOT new." + sqlName(column);
    return condition;
}

std::string columnList(const std::vector<std::string>& columns) {
    std::string list;
    for (const auto& column : columns) list += (list.empty() ? "" : ", ") + sqlName(column);
    return list;
}

// One of the full-text index's own commands ('rebuild', 'optimize'), as a statement.
std::string ftsCommand(const SearchTableDef& table, std::string_view command) {
    const std::string fts = sqlName(ftsName(table));
    return "INSERT INTO " + fts + "(" + fts + ") VALUES('" + std::string(command) + "');\n";
}

// How a full-text index is filled in one go. Its terms gather in memory and are written out as a
// new piece each time they pass `hashsize` (1 MB unless told), and every piece written starts a
// merge with the earlier ones (`automerge`): the medium shop's entry history was written as dozens
// of pieces, merged again and again, then merged whole by the 'optimize' that follows. With room
// for 64 MB of terms and no merging until the end, it is written in a piece or two and merged once
// (bench_backup measures it with the rest of the restore). Neither setting changes what the index
// holds, and a later write still flushes its terms at its commit.
constexpr std::int64_t FILL_HASH_BYTES = std::int64_t{64} << 20;
// Once filled, an index is merged in the background between the shop's writes, never inside them
// (core/store/background_upkeep.h).
constexpr int AUTOMERGE_AFTER_FILLING = 0;

std::string ftsSetting(const SearchTableDef& table, std::string_view name, std::int64_t value) {
    const std::string fts = sqlName(ftsName(table));
    return "INSERT INTO " + fts + "(" + fts + ", rank) VALUES('" + std::string(name) + "', " + std::to_string(value) +
           ");\n";
}

struct FillSettings {
    std::string before;
    std::string after;
};

FillSettings fillSettings(const SearchTableDef& table) {
    return {ftsSetting(table, "hashsize", FILL_HASH_BYTES) + ftsSetting(table, "automerge", 0),
            ftsSetting(table, "automerge", AUTOMERGE_AFTER_FILLING)};
}

// A search table made and filled from what is there; its indexes and full-text index are built
// once it is full (a sort, rather than a b-tree insert per row), then its triggers follow each change.
// `fill` surrounds the index's filling; the signature of the definitions is taken without it.
std::string searchTableSql(const SearchTableDef& table, const FillSettings& fill = {}) {
    std::string sql = "CREATE TABLE " + sqlName(table.name) + " (id INTEGER PRIMARY KEY, " + table.columns + ");\n";
    sql += "INSERT INTO " + sqlName(table.name) + " " + table.select + ";\n";
    for (std::size_t i = 0; i < table.indexes.size(); ++i) {
        sql += "CREATE INDEX " + sqlName(table.name + "_" + std::to_string(i + 1)) + " ON " + sqlName(table.name) +
               "(" + table.indexes[i] + ");\n";
    }
    // Matches are ordered by the lists' own keys, never ranked: no column sizes are kept.
    sql += "CREATE VIRTUAL TABLE " + sqlName(ftsName(table)) + " USING fts5(text, content=" + sqlName(table.name) +
           ", content_rowid='id', columnsize=0, tokenize='trigram case_sensitive 1');\n";
    sql += fill.before;
    sql += ftsCommand(table, "rebuild");
    // A rebuild leaves its index in many pieces, which the following writes would merge a little
    // at a time: after the large shop was built, a replenishment took 8.5 ms (up to 0.7 s) instead
    // of 1.5 to 2 ms (bench/stock). Merged into one piece here, once; a restore takes ~15% longer.
    sql += ftsCommand(table, "optimize");
    sql += fill.after;
    sql += "CREATE VIRTUAL TABLE " + sqlName(table.name + "_vocab") + " USING fts5vocab(" + sqlName(ftsName(table)) +
           ", row);\n";
    for (const auto& source : table.sources) {
        const std::string on = " ON " + sqlName(source.table) + " BEGIN ";
        // An outer source's rows exist with or without it: they are made again, never only added or
        // only removed.
        const std::string onInsert =
            source.outer ? removeRows(table, source, "new") + " " + addRows(table, source, "new") : addRows(table, source, "new");
        const std::string onDelete =
            source.outer ? removeRows(table, source, "old") + " " + addRows(table, source, "old") : removeRows(table, source, "old");
        sql += "CREATE TRIGGER " + triggerName(table, source, "insert") + " AFTER INSERT" + on + onInsert + " END;\n";
        sql += "CREATE TRIGGER " + triggerName(table, source, "delete") + " AFTER DELETE" + on + onDelete + " END;\n";
        // A record written again with the same values leaves its rows alone: a product replenished
        // for years would otherwise make every one of its entry lines again at each entry.
        const std::string of = source.columns.empty() ? "" : " OF " + columnList(source.columns);
        const std::string when = source.columns.empty() ? "" : " WHEN " + anyChanged(source.columns);
        sql += "CREATE TRIGGER " + triggerName(table, source, "update") + " AFTER UPDATE" + of + " ON " +
               sqlName(source.table) + when + " BEGIN " + removeRows(table, source, "old") + " " +
               addRows(table, source, "new") + " END;\n";
    }
    return sql;
}

// A summary is filled from what is there, then follows each change through its triggers.
std::string summarySql(const SearchSummaryDef& summary) {
    return "CREATE TABLE " + sqlName(summary.name) + " (" + summary.columns + ");\nINSERT INTO " +
           sqlName(summary.name) + " " + summary.fresh + ";\n" + summary.triggers;
}

// The local clock as the texts see it: the offset from UTC twice a year over the years a shop's
// history spans. A change of zone or of its rules changes this text.
std::string clockSignature() {
    std::string signature;
    for (int year = 1990; year <= 2050; ++year) {
        for (int month : {0, 6}) {
            std::tm utc{};
            utc.tm_year = year - 1900;
            utc.tm_mon = month;
            utc.tm_mday = 15;
            utc.tm_hour = 12;
            signature += std::to_string(localOffsetMinutesAt(utcSecondsOf(utc))) + ",";
        }
    }
    return signature;
}

std::string definitionsSql() {
    std::string sql;
    for (const auto& table : searchTables()) sql += searchTableSql(table);
    for (const auto& summary : searchSummaries()) sql += summarySql(summary);
    return sql;
}

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string currentSignature() {
    return std::to_string(FORMAT_RULES_VERSION) + ":" + std::to_string(fnv1a(definitionsSql())) + ":" +
           std::to_string(fnv1a(clockSignature())) + ":" + frenchCollationVersion();
}

std::string storedSignature(Database& db) {
    Statement exists(db.handle(), "SELECT count(*) FROM sqlite_master WHERE name = 'searchState'");
    if (!exists.step() || exists.integer(0) == 0) return {};
    Statement read(db.handle(), "SELECT value FROM searchState WHERE key = 'signature'");
    return read.step() ? read.text(0) : std::string();
}

// A phrase of FTS5's query language: the text between double quotes, its own quotes doubled. With
// the trigram tokenizer a phrase finds the texts holding it as a substring, exactly.
std::string ftsPhrase(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// FTS5 reads its query as a C string, so a NUL would cut the phrase short (and leave it
// unterminated); a phrase holding the end mark would find every text that ends with the rest. A
// pasted search may hold either: it scans the texts, which compares every byte.
bool indexCanHold(std::string_view query) {
    return query.find('\0') == std::string_view::npos && query.find(SEARCH_TEXT_END) == std::string_view::npos;
}

std::size_t codePoints(std::string_view text) {
    std::size_t count = 0;
    for (const unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

}  // namespace

const std::vector<SearchTableDef>& searchTables() {
    static const std::vector<SearchTableDef> tables{searchProducts(),     searchStockEntries(), searchContacts(),
                                                    searchSaleProducts(), searchSales(),        searchInventory(),
                                                    searchManualCounts(), searchProductSheets(),
                                                    // accounting and dashboard
                                                    searchLedger()};
    return tables;
}

// The entry figures' triggers read the per-product lines: that summary comes first.
const std::vector<SearchSummaryDef>& searchSummaries() {
    static const std::vector<SearchSummaryDef> summaries{stockValue(), stockEntryProducts(), stockEntryTotals(),
                                                         saleProductGroups(), inventorySummary(),
                                                         // Debts
                                                         debtCounts(),
                                                         // accounting and dashboard
                                                         ledgerTotals(), stockHeld()};
    return summaries;
}

const SearchTableDef& searchTable(std::string_view name) {
    for (const auto& table : searchTables()) {
        if (table.name == name) return table;
    }
    throw std::out_of_range("unknown search table " + std::string(name));
}

void dropSearchTables(Database& db) {
    std::vector<std::string> statements;
    {
        // Every derived table and trigger there is (their names all start with "search"), also those of
        // definitions since removed; an FTS index's own tables go with it.
        Statement objects(db.handle(),
                          "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'trigger')"
                          " AND name GLOB 'search*' AND name NOT GLOB '*_fts_*'");
        while (objects.step()) {
            statements.push_back("DROP " + std::string(objects.text(0) == "trigger" ? "TRIGGER " : "TABLE ") +
                                 "IF EXISTS " + sqlName(objects.text(1)));
        }
    }
    // The FTS indexes before the tables they read.
    std::stable_partition(statements.begin(), statements.end(),
                          [](const std::string& s) { return s.find("_fts\"") != std::string::npos; });
    for (const auto& statement : statements) db.exec(statement);
}

void createSearchTables(Database& db, const std::function<void(std::size_t, std::size_t)>& built) {
    const std::size_t count = searchTables().size() + searchSummaries().size();
    std::size_t done = 0;
    const auto build = [&](const std::string& sql) {
        db.exec(sql);
        if (built) built(++done, count);
    };
    for (const auto& table : searchTables()) build(searchTableSql(table, fillSettings(table)));
    for (const auto& summary : searchSummaries()) build(summarySql(summary));
    db.exec("CREATE TABLE IF NOT EXISTS searchState (key TEXT PRIMARY KEY, value TEXT)");
    auto& state = db.cached("INSERT OR REPLACE INTO searchState (key, value) VALUES ('signature', ?)");
    state.bind(1, currentSignature()).run();
}

void bringSearchTablesUpToDate(Database& db) {
    const std::string stored = storedSignature(db);
    if (stored == currentSignature()) return;
    // Once after an update of the format rules or a change of time zone; on a large shop this
    // takes a minute or two, so whoever started it from a terminal is told why it waits.
    if (!stored.empty()) std::cerr << "koralis : mise à jour des index de recherche, une seule fois (une à deux minutes "
                 "pour une très grande boutique)…" << std::endl;
    db.inTransaction([&] {
        dropSearchTables(db);
        createSearchTables(db);
    });
}

namespace {

// The index's trigrams that start with `pair`, as one FTS5 query ("" when there are none).
std::string trigramsStartingWith(Database& db, const SearchTableDef& table, const std::string& pair) {
    auto& terms = db.cached("SELECT term FROM " + sqlName(table.name + "_vocab") + " WHERE term >= ? AND term < ?");
    // No byte of UTF-8 is 0xFF: every term that starts with the pair sorts before pair + 0xFF.
    terms.bind(1, std::string_view(pair)).bind(2, std::string_view(pair + '\xFF'));
    std::string query;
    while (terms.step()) query += (query.empty() ? "" : " OR ") + ftsPhrase(terms.text(0));
    terms.reset();
    return query;
}

}  // namespace

SearchMatch typedSearch(Database& db, std::string_view table, std::string_view typed) {
    return SearchMatch(db, searchTable(table), lowerText(trimText(typed)));
}

SearchMatch::SearchMatch(Database& db, const SearchTableDef& table, std::string query)
    : db_(db), table_(table), query_(std::move(query)) {
    const std::size_t length = codePoints(query_);
    if (length == 0) {
        kind_ = Kind::All;
    } else if (length == 1 || !indexCanHold(query_)) {
        kind_ = Kind::Scan;
        parameter_ = query_;
    } else {
        kind_ = Kind::Index;
        if (length >= 3) parameter_ = ftsPhrase(query_);
    }
}

const std::string& SearchMatch::parameter() const {
    if (!parameter_) parameter_ = trigramsStartingWith(db_, table_, query_);
    return *parameter_;
}

std::string SearchMatch::idsSql() const {
    const std::string fts = sqlName(ftsName(table_));
    // Two characters that start no trigram of the index: no row holds them.
    if (kind_ == Kind::Index && parameter().empty()) return "SELECT id FROM " + sqlName(table_.name) + " WHERE 0";
    switch (kind_) {
        case Kind::All: return "SELECT id FROM " + sqlName(table_.name);
        case Kind::Index: return "SELECT rowid AS id FROM " + fts + " WHERE " + fts + " MATCH ?";
        case Kind::Scan: return "SELECT id FROM " + sqlName(table_.name) + " WHERE text_contains(text, ?)";
    }
    return {};
}

std::string SearchMatch::condition(std::string_view alias) const {
    const std::string fts = sqlName(ftsName(table_));
    if (kind_ == Kind::Index && parameter().empty()) return "0";
    switch (kind_) {
        case Kind::All: return {};
        case Kind::Index: return std::string(alias) + ".id IN (SELECT rowid FROM " + fts + " WHERE " + fts + " MATCH ?)";
        case Kind::Scan: return "text_contains(" + std::string(alias) + ".text, ?)";
    }
    return {};
}

int SearchMatch::bind(Statement& statement, int index) const {
    if (kind_ == Kind::All || parameter().empty()) return index;
    statement.bind(index, std::string_view(parameter()));
    return index + 1;
}

namespace {

// How many rows a keystroke reads in the list's order, testing each row's text, before it asks
// for the matches instead: about 4 ms of reading (0.7 µs a row in the large shop's history,
// bench/stock). A search that the trigram index can answer stops sooner, after about 2 ms:
// reading the texts of a list ordered otherwise than its ids (the products by category and name)
// costs up to 2.4 µs a row, and the index's matches are then the cheaper way.
constexpr std::int64_t ORDERED_READ_ROWS = 5'000;
constexpr auto ORDERED_READ_TIME_BEFORE_INDEX = std::chrono::milliseconds(2);

// How many of the list's ids a keystroke walks in order per match of the index, before it orders
// the matches alone instead. An id read from the list's own index costs a seventh to a fifteenth
// of a match looked up and sorted (bench/stock, large shop): a walk that fails costs less than the
// sort that follows it, and matches bunched after thousands of others (the phones after the
// computers at the point of sale) are found without sorting them all.
constexpr std::int64_t WALKED_ROWS_PER_MATCH = 6;

std::string whereOf(const std::vector<std::string>& conditions) {
    std::string where;
    for (const auto& condition : conditions) {
        if (!condition.empty()) where += (where.empty() ? " WHERE " : " AND ") + condition;
    }
    return where;
}

// Steps through `rows`, the list's rows in its order with the id first, keeping those `matches`
// says, until the rows `offset` … `offset + limit − 1` of the matches are all known or the list
// ends; nullopt when `mayRead` (asked with the rows read so far) stops it before that.
template <typename Matches, typename MayRead>
std::optional<std::vector<std::int64_t>> walkToWindow(Statement& rows, std::int64_t offset, std::int64_t limit,
                                                      Matches matches, MayRead mayRead) {
    std::vector<std::int64_t> ids;
    std::int64_t read = 0, found = 0;
    const std::int64_t end = offset + limit;
    bool stopped = false;
    while (found < end) {
        if (!mayRead(read)) {
            stopped = true;
            break;
        }
        if (!rows.step()) break;
        ++read;
        if (!matches(rows)) continue;
        if (found >= offset) ids.push_back(rows.integer(0));
        ++found;
    }
    rows.reset();
    if (stopped) return std::nullopt;
    return ids;
}

}  // namespace

std::optional<std::vector<std::int64_t>> SearchMatch::windowInOrder(const ListShape& list, std::int64_t offset,
                                                                    std::int64_t limit) const {
    // The text test is the statement's first parameter, the list's own conditions' follow.
    auto& rows = db_.cached("SELECT s.id, text_contains(s.text, ?) FROM " + sqlName(table_.name) + " s" +
                            whereOf({list.conditions}) + " ORDER BY " + list.orderBy);
    rows.bind(1, std::string_view(query_));
    list.bind(rows, 2);
    const std::int64_t readable = ORDERED_READ_ROWS + offset + limit;
    const auto until = std::chrono::steady_clock::now() + ORDERED_READ_TIME_BEFORE_INDEX;
    const bool indexed = kind_ == Kind::Index;
    return walkToWindow(rows, offset, limit, [](const Statement& row) { return row.integer(1) != 0; },
                        [&](std::int64_t read) {
                            // The clock is read once every 64 rows.
                            if (indexed && read % 64 == 0 && std::chrono::steady_clock::now() > until) return false;
                            return read < readable;
                        });
}

std::vector<std::int64_t> SearchMatch::indexMatches() const {
    std::vector<std::int64_t> ids;
    auto& matches = db_.cached(idsSql());
    bind(matches, 1);
    while (matches.step()) ids.push_back(matches.integer(0));
    matches.reset();
    return ids;  // in id order, as the index keeps them
}

std::optional<std::vector<std::int64_t>> SearchMatch::windowAmong(const std::vector<std::int64_t>& matches,
                                                                  const ListShape& list, std::int64_t offset,
                                                                  std::int64_t limit) const {
    // Only the ids are read, from the index that keeps the list's order: no text, no record.
    auto& rows = db_.cached("SELECT s.id FROM " + sqlName(table_.name) + " s" + whereOf({list.conditions}) +
                            " ORDER BY " + list.orderBy);
    list.bind(rows, 1);
    const std::int64_t readable = WALKED_ROWS_PER_MATCH * static_cast<std::int64_t>(matches.size()) + offset + limit;
    return walkToWindow(
        rows, offset, limit,
        [&](const Statement& row) { return std::binary_search(matches.begin(), matches.end(), row.integer(0)); },
        [&](std::int64_t read) { return read < readable; });
}

std::vector<std::int64_t> SearchMatch::windowIds(const ListShape& list, std::int64_t offset, std::int64_t limit) const {
    if (limit <= 0) return {};
    if (kind_ != Kind::All) {
        if (auto ids = windowInOrder(list, offset, limit)) return std::move(*ids);
    }
    std::optional<std::vector<std::int64_t>> matches;
    if (kind_ == Kind::Index) {
        matches = indexMatches();
        if (auto ids = windowAmong(*matches, list, offset, limit)) return std::move(*ids);
    }
    // The matches lie far along the list, or a single letter found too few of them in order:
    // those alone are ordered.
    const std::string among = matches ? std::string("s.id IN (SELECT value FROM json_each(?))") : condition("s");
    auto& rows = db_.cached("SELECT s.id FROM " + sqlName(table_.name) + " s" + whereOf({list.conditions, among}) +
                            " ORDER BY " + list.orderBy + " LIMIT ? OFFSET ?");
    int next = list.bind(rows, 1);
    if (matches) rows.bind(next++, std::string_view(nlohmann::json(*matches).dump()));
    else next = bind(rows, next);
    rows.bind(next, limit).bind(next + 1, offset);
    std::vector<std::int64_t> ids;
    while (rows.step()) ids.push_back(rows.integer(0));
    rows.reset();
    return ids;
}

std::vector<std::int64_t> SearchMatch::among(Database& db, const std::vector<std::int64_t>& ids,
                                             std::string_view orderBy) const {
    // The ids go in as one JSON list, whatever their number.
    const std::string where = condition("s");
    Statement selected(db.handle(), "SELECT s.id FROM " + sqlName(table_.name) +
                                        " s WHERE s.id IN (SELECT value FROM json_each(?))" +
                                        (where.empty() ? "" : " AND " + where) + " " + std::string(orderBy));
    selected.bind(1, std::string_view(nlohmann::json(ids).dump()));
    bind(selected, 2);
    std::vector<std::int64_t> found;
    while (selected.step()) found.push_back(selected.integer(0));
    return found;
}

}  // namespace koralis
