/*
 * Converts between JSON records and SQLite row values according to each column's ColumnKind.
 * storedValue maps one JSON field to the value to bind, rowJson reads a statement's current row
 * back into a JSON object, and listJson parses a List column's stored text. Date members inside
 * list entries go through listWithDates in both directions, picked by the column's listDateKeys.
 * rowJson pairs statement column i with table.columns[i], so its SELECT must list the columns in
 * the order selectColumns gives them.
 */
#include "core/store/row_json.h"

#include <sqlite3.h>

#include <map>

#include "core/common/dates.h"
#include "core/store/record_json.h"

namespace koralis {
namespace {

// With toStored, texts that parseInstant accepts become milliseconds. Otherwise, integers that
// isDateInstant accepts become ISO texts. A non-array value, a non-object entry, a missing key and
// a text that is not a date all pass through unchanged. The list is taken by value and edited in
// place.
nlohmann::json listWithDates(nlohmann::json list, const std::vector<std::string>& dateKeys,
                             bool toStored) {
    if (!list.is_array()) return list;
    for (auto& entry : list) {
        if (!entry.is_object()) continue;
        for (const auto& key : dateKeys) {
            auto it = entry.find(key);
            if (it == entry.end()) continue;
            if (toStored && it->is_string()) {
                if (auto instant = parseInstant(it->get<std::string>())) *it = instant->ms;
            } else if (!toStored && it->is_number_integer() &&
                       isDateInstant(Instant{it->get<std::int64_t>()})) {
                *it = isoUtcText(Instant{it->get<std::int64_t>()});
            }
        }
    }
    return list;
}

}  // namespace

nlohmann::json storedValue(const ColumnDef& column, const nlohmann::json& value) {
    switch (column.kind) {
        case ColumnKind::DateTime:
            if (value.is_string()) {
                if (auto instant = parseInstant(value.get<std::string>())) return instant->ms;
            } else if (const auto instant = value.is_number() ? instantFromMs(value.get<double>())
                                                                : std::nullopt) {
                return instant->ms;
            }
            // Like a text that is not a date, a number outside the dates is kept as it is.
            return value;
        case ColumnKind::Boolean:
            return value.is_boolean() ? nlohmann::json(value.get<bool>() ? 1 : 0) : value;
        case ColumnKind::List:
            // A null list is returned as is instead of being dumped to the text "null".
            if (value.is_null()) return value;
            return listWithDates(value, column.listDateKeys, true).dump();
        default: return value;
    }
}

nlohmann::json rowJson(const TableDef& table, const Statement& statement) {
    nlohmann::json record = nlohmann::json::object();
    const int count = statement.columnCount();
    // Both counts bound the loop, so extra statement columns or extra table columns are ignored.
    for (int i = 0; i < count && i < static_cast<int>(table.columns.size()); ++i) {
        const ColumnDef& column = table.columns[i];
        const int type = statement.columnType(i);
        // A NULL column is skipped, so its key is absent from the record rather than null.
        if (type == SQLITE_NULL) continue;
        nlohmann::json value;
        if (type == SQLITE_INTEGER) {
            const std::int64_t n = statement.integer(i);
            // A stored number outside the dates stays a number (see storedValue).
            if (column.kind == ColumnKind::DateTime && isDateInstant(Instant{n})) value = isoUtcText(Instant{n});
            else if (column.kind == ColumnKind::Boolean) value = n != 0;
            else value = n;
        } else if (type == SQLITE_FLOAT) {
            value = numberJson(statement.real(i));
        } else {
            std::string text = statement.text(i);
            // Only List columns are parsed. Text in any other kind of column, including a DateTime
            // column, stays a text.
            value = column.kind == ColumnKind::List ? listJson(column, std::move(text))
                                                    : nlohmann::json(std::move(text));
        }
        record[column.name] = std::move(value);
    }
    return record;
}

nlohmann::json listJson(const ColumnDef& column, std::string text) {
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, bad JSON comes back as a discarded value, and the raw text is
    // returned instead of throwing.
    if (parsed.is_discarded()) return nlohmann::json(std::move(text));
    return listWithDates(std::move(parsed), column.listDateKeys, false);
}

const std::string& selectColumns(const TableDef& table) {
    // Built once, on the first call, for every table in allTables(). at() throws std::out_of_range
    // for a TableDef whose name is not among them.
    static std::map<std::string, std::string> cache = [] {
        std::map<std::string, std::string> lists;
        for (const auto& t : allTables()) {
            std::string list;
            for (const auto& c : t.columns) {
                if (!list.empty()) list += ", ";
                list += "\"" + c.name + "\"";
            }
            lists[t.name] = list;
        }
        return lists;
    }();
    return cache.at(table.name);
}

}  // namespace koralis
