/*
 * Builds the table layouts once from the record types. Each Record::visit supplies member names
 * and types, kindOf maps a member type (unwrapping std::optional) to a ColumnKind, and buildTables
 * adds indexes, query indexes, list date keys and column versions. allTables keeps the result in a
 * static vector, which the lookups scan by name. createTableSql, schemaSql and
 * indexesIntroducedSql turn it into SQL for a given version, leaving out every table, column and
 * index whose sinceVersion is later than that version.
 */
#include "core/store/schema.h"

#include <stdexcept>
#include <type_traits>

#include "core/store/records.h"

namespace koralis {
namespace {

// Strips std::optional, so an optional field gets the same kind as its plain type.
template <class T>
struct Unwrap {
    using type = T;
};
template <class T>
struct Unwrap<std::optional<T>> {
    using type = T;
};

template <class Field>
ColumnKind kindOf() {
    using T = typename Unwrap<Field>::type;
    // Any type not listed here, std::string for one, becomes Text.
    if constexpr (std::is_same_v<T, std::int64_t>) return ColumnKind::Integer;
    else if constexpr (std::is_same_v<T, double>) return ColumnKind::Real;
    else if constexpr (std::is_same_v<T, bool>) return ColumnKind::Boolean;
    else if constexpr (std::is_same_v<T, Instant>) return ColumnKind::DateTime;
    else if constexpr (std::is_same_v<T, JsonList>) return ColumnKind::List;
    else return ColumnKind::Text;
}

template <class Record>
std::vector<ColumnDef> columnsOf() {
    std::vector<ColumnDef> columns;
    Record::visit([&](std::string_view name, auto member) {
        using Field = std::remove_reference_t<decltype(std::declval<Record&>().*member)>;
        columns.push_back({std::string(name), kindOf<Field>(), {}});
    });
    return columns;
}

template <class Record>
TableDef table(std::vector<IndexDef> indexes, int sinceVersion = OLDEST_SCHEMA_VERSION) {
    // queryIndexes start empty; buildTables adds them afterwards.
    return TableDef{std::string(Record::TABLE), columnsOf<Record>(), std::move(indexes), {}, sinceVersion};
}

std::vector<TableDef> buildTables() {
    // An IndexDef is {column, sinceVersion}, with 5 when the version is omitted. {"category", 9}
    // is created in files at version 9 or later and added to older files by
    // indexesIntroducedSql(9). productProfiles and its indexes all start at 11.
    std::vector<TableDef> tables{
        table<Product>({{"name"},
                        {"category", 9},
                        {"brand", 9},
                        {"model", 9},
                        {"serialNumber", 9},
                        {"entryDate", 8},
                        {"buyPrice", 8},
                        {"sellPrice", 8},
                        {"currentStock", 8}}),
        table<StockMovement>({{"productId"}, {"date"}}),
        table<Contact>({{"name"}, {"type"}}),
        table<Sale>({{"date"}, {"customerId"}, {"shiftId"}, {"isSpecialCustomerProfit", 7}}),
        table<SaleItem>({{"saleId"}, {"productId"}}),
        table<Credit>({{"contactId"}, {"type"}, {"status"}, {"date"}}),
        table<FinancialTransaction>({{"date"}, {"type"}, {"shiftId"}}),
        table<Shift>({{"status"}, {"openDate"}}),
        table<Config>({}),
        table<Personnel>({}),
        table<ManualInventory>({{"date"}, {"productName"}}),
        table<ProductProfile>({{"productName", 11}, {"category", 11}, {"brand", 11}, {"createdAt", 11}},
                              11),
    };
    for (auto& t : tables) {
        // The free unit names of the unit selectors, without a pass over every product.
        if (t.name == Product::TABLE) {
            // A partial index over otherUnit, restricted to rows whose unit is 'autre'. It starts
            // at version 12.
            t.queryIndexes.push_back({"products_freeUnits", "(otherUnit) WHERE unit = 'autre'", 12});
        }
        // A sale's ledger entries, undone when the sale is modified or deleted, without a pass over
        // the ledger.
        if (t.name == FinancialTransaction::TABLE) {
            // A partial index on referenceId restricted to sale references. It starts at version
            // 13.
            t.queryIndexes.push_back(
                {"financialTransactions_sale",
                 "(referenceId) WHERE referenceType = '" + std::string(ReferenceType::SALE) + "'", 13});
        }
        for (auto& c : t.columns) {
            // Only this List column has date keys. Every other List column keeps an empty
            // listDateKeys, so listWithDates changes nothing in it.
            if (t.name == Credit::TABLE && c.name == "paymentHistory") {
                c.listDateKeys = {"paymentDate", "nextDueDate"};
            }
            // Version 7 added the flag to sales.
            if (t.name == Sale::TABLE && c.name == "isSpecialCustomerProfit") c.sinceVersion = 7;
        }
    }
    return tables;
}

const char* sqlType(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Integer:
        case ColumnKind::Boolean:
        // DateTime and Boolean are INTEGER, matching storedValue's milliseconds and 0/1.
        case ColumnKind::DateTime: return "INTEGER";
        case ColumnKind::Real: return "REAL";
        case ColumnKind::Text:
        case ColumnKind::List: return "TEXT";
    }
    return "";
}

// Indexes skip absent values, as a record without the field is simply not in that index.
std::string createIndexSql(const TableDef& table, const IndexDef& index) {
    // The index is named table_column, for example "sales_date".
    return "CREATE INDEX \"" + table.name + "_" + index.column + "\" ON \"" + table.name + "\"(\"" +
           index.column + "\") WHERE \"" + index.column + "\" IS NOT NULL;\n";
}

std::string createQueryIndexSql(const TableDef& table, const QueryIndexDef& index) {
    // The definition follows the table name directly, so it must begin with its column list, as
    // "(otherUnit) WHERE …" does.
    return "CREATE INDEX \"" + index.name + "\" ON \"" + table.name + "\"" + index.definition + ";\n";
}

}  // namespace

const ColumnDef* TableDef::column(std::string_view columnName) const {
    for (const auto& c : columns) {
        if (c.name == columnName) return &c;
    }
    return nullptr;
}

bool TableDef::hasIndex(std::string_view columnName) const {
    // "id" is the INTEGER PRIMARY KEY, so it needs no IndexDef. Query indexes are not counted
    // here.
    if (columnName == "id") return true;
    for (const auto& index : indexes) {
        if (index.column == columnName) return true;
    }
    return false;
}

const std::vector<TableDef>& allTables() {
    // Built on the first call and never modified afterwards, so the pointers that findTable and
    // column return stay valid.
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

const TableDef* findTable(std::string_view name) {
    for (const auto& t : allTables()) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

const TableDef& tableDef(std::string_view name) {
    if (const auto* t = findTable(name)) return *t;
    throw std::out_of_range("unknown table " + std::string(name));
}

std::string createTableSql(const TableDef& table, int version) {
    // id is always declared first, which is why the loop skips a column named "id" rather than
    // declare it twice.
    std::string sql = "CREATE TABLE \"" + table.name + "\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT";
    for (const auto& column : table.columns) {
        // For example, createTableSql(sales, 6) leaves out isSpecialCustomerProfit and its index,
        // both of which start at 7.
        if (column.name == "id" || column.sinceVersion > version) continue;
        sql += ", \"" + column.name + "\" " + sqlType(column.kind);
    }
    sql += ");\n";
    for (const auto& index : table.indexes) {
        if (index.sinceVersion <= version) sql += createIndexSql(table, index);
    }
    for (const auto& index : table.queryIndexes) {
        if (index.sinceVersion <= version) sql += createQueryIndexSql(table, index);
    }
    return sql;
}

std::string schemaSql(int version) {
    std::string sql;
    for (const auto& table : allTables()) {
        // Tables newer than version are left out entirely: schemaSql(10) has no productProfiles,
        // which starts at 11.
        if (table.sinceVersion <= version) sql += createTableSql(table, version);
    }
    return sql;
}

std::string indexesIntroducedSql(int version) {
    std::string sql;
    for (const auto& table : allTables()) {
        // For example, indexesIntroducedSql(11) gives nothing for productProfiles, whose indexes
        // share its version 11. indexesIntroducedSql(12) gives products_freeUnits.
        if (table.sinceVersion == version) continue;  // a new table brings its own indexes
        for (const auto& index : table.indexes) {
            if (index.sinceVersion == version) sql += createIndexSql(table, index);
        }
        for (const auto& index : table.queryIndexes) {
            if (index.sinceVersion == version) sql += createQueryIndexSql(table, index);
        }
    }
    return sql;
}

}  // namespace koralis
