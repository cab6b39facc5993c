/*
 * Lists product sheets in two steps. A cached query over the search table yields the matching ids
 * newest first, and windowIds counts every match while keeping the window's ids. A second cached
 * query then reads each sheet's columns without the picture, plus a flag saying whether a picture
 * is stored.
 */
#include "core/sheets/sheet_list.h"

#include <algorithm>
#include <vector>

#include "core/common/text.h"
#include "core/store/row_json.h"
#include "core/store/search_tables.h"

namespace koralis {
namespace {

// The sheet's columns but its picture, which a list row never carries.
const TableDef& listedColumns() {
    // Built once on first use, so every call sees the same column order, which both the select and
    // rowJson rely on.
    static const TableDef listed = [] {
        TableDef table = tableDef("productProfiles");
        std::erase_if(table.columns, [](const ColumnDef& column) { return column.name == "imageDataUrl"; });
        return table;
    }();
    return listed;
}

std::string columnList(const TableDef& table) {
    std::string list;
    for (const auto& column : table.columns) list += (list.empty() ? "\"" : ", \"") + column.name + "\"";
    return list;
}

}  // namespace

SheetList productSheetList(Store& store, std::string_view search, ListWindow window) {
    const SearchMatch match = typedSearch(store.db(), "searchProductSheets", search);
    Database& db = store.db();
    SheetList list;
    // One pass over the matches, newest first (a sheet without a creation date last), counts them
    // and keeps the window.
    auto& matches = db.cached("SELECT s.id FROM searchProductSheets s" +
                              (match.empty() ? std::string() : " WHERE " + match.condition("s")) +
                              " ORDER BY s.createdAt DESC, s.id DESC");
    match.bind(matches, 1);
    const auto ids = windowIds(matches, window, list.matchCount);

    const TableDef& table = listedColumns();
    auto& sheet = db.cached("SELECT " + columnList(table) +
                            ", imageDataUrl IS NOT NULL FROM productProfiles WHERE id = ?");
    for (const auto id : ids) {
        sheet.bind(1, id);
        if (sheet.step()) {
            auto row = rowJson(table, sheet);
            // The flag sits just after the listed columns, at index columns.size(); rows without a
            // picture get no hasImage key at all.
            if (sheet.integer(static_cast<int>(table.columns.size()))) row["hasImage"] = true;
            list.rows.push_back(std::move(row));
        }
        // Reset after every id, found or not, so the cached statement can be bound again; an id
        // that disappeared between the two queries is skipped.
        sheet.reset();
    }
    return list;
}

nlohmann::json toJson(const SheetList& list) { return {{"rows", list.rows}, {"matchCount", list.matchCount}}; }

}  // namespace koralis
