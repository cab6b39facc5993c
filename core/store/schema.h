#pragma once
// The layout of the twelve tables, derived from the record types, and the versions of the file.
#include <string>
#include <string_view>
#include <vector>

namespace koralis {

inline constexpr int SCHEMA_VERSION = 13;
inline constexpr int OLDEST_SCHEMA_VERSION = 5;
// PRAGMA application_id of our files: "KORA".
inline constexpr int APPLICATION_ID = 0x4B4F5241;

enum class ColumnKind { Integer, Real, Text, Boolean, DateTime, List };

struct ColumnDef {
    std::string name;
    ColumnKind kind;
    // For a List: the members of each entry that are date-times.
    std::vector<std::string> listDateKeys;
    int sinceVersion = OLDEST_SCHEMA_VERSION;
};

struct IndexDef {
    std::string column;
    int sinceVersion = OLDEST_SCHEMA_VERSION;
};

// An index that only the core's own queries use (never offered to generic reads): a name, and
// what follows "ON table" in its CREATE INDEX.
struct QueryIndexDef {
    std::string name;
    std::string definition;
    int sinceVersion;
};

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns;  // "id" first
    std::vector<IndexDef> indexes;   // secondary indexes besides id
    std::vector<QueryIndexDef> queryIndexes;
    int sinceVersion = OLDEST_SCHEMA_VERSION;

    const ColumnDef* column(std::string_view columnName) const;
    bool hasIndex(std::string_view columnName) const;  // "id" counts as indexed
};

// The twelve tables in backup order: products, stockMovements, contacts, sales, saleItems,
// credits, financialTransactions, shifts, config, personnel, manualInventories, productProfiles.
const std::vector<TableDef>& allTables();
// nullptr for an unknown name.
const TableDef* findTable(std::string_view name);
const TableDef& tableDef(std::string_view name);  // std::out_of_range for an unknown name

// The statements that create a file at `version`: tables, columns and indexes as that version had
// them. New files are created at SCHEMA_VERSION; tests build older files with it.
std::string schemaSql(int version);
// CREATE TABLE (and its indexes) for one table as `version` had it.
std::string createTableSql(const TableDef& table, int version);
// CREATE INDEX statements for the indexes that `version` introduced on existing tables.
std::string indexesIntroducedSql(int version);

}  // namespace koralis
