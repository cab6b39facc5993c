#pragma once
// Table rows ↔ JSON records, column by column as the table layout says.
#include <nlohmann/json.hpp>

#include "core/store/database.h"
#include "core/store/schema.h"

namespace koralis {

// The value to store for a field given in a JSON record: date-times from ISO texts to
// milliseconds (a text that is not a date stays a text), booleans as 0/1, lists as JSON text.
nlohmann::json storedValue(const ColumnDef& column, const nlohmann::json& value);

// The JSON record of the current row of `statement`, whose columns are those of `table`, in
// order. NULL columns are left out.
nlohmann::json rowJson(const TableDef& table, const Statement& statement);

// The JSON of a list column's stored text, its entries' date members as ISO texts; a text that
// is not JSON stays a text.
nlohmann::json listJson(const ColumnDef& column, std::string text);

// "\"id\", \"name\", ..." for SELECT lists.
const std::string& selectColumns(const TableDef& table);

}  // namespace koralis
