/*
 * Streams the whole store as one pretty-printed JSON backup into a ByteSink. writeBackup opens a
 * store transaction and hands it to BackupText, which writes the header members and then each
 * table's rows through writeTable and writeRecord, with appendValue turning each column value into
 * JSON text. The text builds up in one string that is passed to the sink and cleared whenever it
 * reaches FLUSH_AT after a record, and once more at the end. The layout decides both the number
 * style and whether tables and columns are sorted by name.
 */
#include "core/admin/backup_writer.h"

#include <sqlite3.h>

#include <algorithm>

#include "core/admin/json_text.h"
#include "core/store/row_json.h"

namespace koralis {
namespace {

// The text is handed to the sink whenever it grows past this.
constexpr std::size_t FLUSH_AT = std::size_t{1} << 20;

// Depths of the pretty-printed document: tables inside "tables", records inside their list,
// fields inside their record.
constexpr int TABLE_DEPTH = 2;
constexpr int RECORD_DEPTH = 3;
constexpr int FIELD_DEPTH = 4;

// SortedMembers pairs with the library's number form; every other layout gets the page's form.
NumberStyle numberStyle(BackupLayout layout) {
    return layout == BackupLayout::SortedMembers ? NumberStyle::Library : NumberStyle::Page;
}

// Only SortedMembers reorders the tables by name; any other layout keeps the schema's order.
std::vector<const TableDef*> tablesInOrder(BackupLayout layout) {
    std::vector<const TableDef*> tables;
    for (const auto& table : allTables()) tables.push_back(&table);
    if (layout == BackupLayout::SortedMembers) {
        std::sort(tables.begin(), tables.end(),
                  [](const TableDef* a, const TableDef* b) { return a->name < b->name; });
    }
    return tables;
}

// Same rule for columns. The order chosen here is used both for the SELECT list and for the
// written fields.
std::vector<const ColumnDef*> columnsInOrder(const TableDef& table, BackupLayout layout) {
    std::vector<const ColumnDef*> columns;
    for (const auto& column : table.columns) columns.push_back(&column);
    if (layout == BackupLayout::SortedMembers) {
        std::sort(columns.begin(), columns.end(),
                  [](const ColumnDef* a, const ColumnDef* b) { return a->name < b->name; });
    }
    return columns;
}

// One stored value as the record's JSON form has it (the same rules as the store's reads):
// date-times as ISO texts, booleans as true/false, lists with their dates, whole numbers as
// integers. Answers false for NULL, which is an absent field.
bool appendValue(std::string& out, const ColumnDef& column, const Statement& row, int index,
                 NumberStyle style) {
    switch (row.columnType(index)) {
        case SQLITE_NULL:
            return false;
        case SQLITE_INTEGER: {
            const std::int64_t n = row.integer(index);
            // An integer in a DateTime column is milliseconds and becomes a quoted ISO UTC text.
            // In a Boolean column any nonzero value is true, so 2 is written as true.
            if (column.kind == ColumnKind::DateTime) {
                out.push_back('"');
                appendIsoUtcText(out, Instant{n});
                out.push_back('"');
            } else if (column.kind == ColumnKind::Boolean) {
                out.append(n != 0 ? "true" : "false");
            } else {
                out.append(std::to_string(n));
            }
            return true;
        }
        // Reals go through the layout's number style, so 5000.0 is written as 5000 and an infinity
        // as null.
        case SQLITE_FLOAT:
            appendJsonNumber(out, row.real(index), style);
            return true;
        // Text (and any other storage class) in a List column is reparsed by listJson and
        // pretty-printed at field depth; everything else is quoted as a JSON string.
        default:
            if (column.kind == ColumnKind::List) {
                appendJsonValue(out, listJson(column, row.text(index)), FIELD_DEPTH, style);
            } else {
                appendJsonString(out, row.text(index));
            }
            return true;
    }
}

class BackupText {
  public:
    BackupText(ByteSink& sink, BackupLayout layout)
        : sink_(sink), layout_(layout), style_(numberStyle(layout)) {
        // Reserves a quarter more than the flush threshold, because the size is checked only after
        // a whole record, so the buffer can pass FLUSH_AT by up to one record before it is
        // flushed.
        text_.reserve(FLUSH_AT + (FLUSH_AT >> 2));
    }

    TableCounts write(Store& store, Instant exportedAt) {
        text_.append("{");
        appendNewLine(text_, 1);
        text_.append("\"appCode\": ");
        appendJsonString(text_, BACKUP_APP_CODE);
        text_.append(",");
        appendNewLine(text_, 1);
        text_.append("\"backupVersion\": " + std::to_string(BACKUP_VERSION) + ",");
        appendNewLine(text_, 1);
        text_.append("\"exportedAt\": \"");
        appendIsoUtcText(text_, exportedAt);
        text_.append("\",");
        appendNewLine(text_, 1);
        text_.append("\"tables\": {");
        bool firstTable = true;
        // Counts are collected in writing order, which may be sorted by name, and are reordered
        // below.
        std::vector<std::pair<const TableDef*, std::int64_t>> written;
        for (const TableDef* table : tablesInOrder(layout_)) {
            if (!firstTable) text_.push_back(',');
            firstTable = false;
            appendNewLine(text_, TABLE_DEPTH);
            written.emplace_back(table, writeTable(store, *table));
        }
        appendNewLine(text_, 1);
        text_.append("}");
        appendNewLine(text_, 0);
        text_.append("}");
        // The final flush hands over the tail, which is shorter than FLUSH_AT.
        flush();

        // Rebuilds the counts in allTables() order whatever the layout: tables A, C, B written
        // sorted as A, B, C are still reported as A, C, B.
        TableCounts counts;
        for (const auto& table : allTables()) {
            for (const auto& [def, records] : written) {
                if (def == &table) counts.push_back({table.name, records});
            }
        }
        return counts;
    }

  private:
    std::int64_t writeTable(Store& store, const TableDef& table) {
        appendJsonString(text_, table.name);
        text_.append(": [");
        const auto columns = columnsInOrder(table, layout_);
        std::string sql = "SELECT ";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Every name is double-quoted as an SQL identifier: columns id and name give SELECT
            // "id", "name" FROM "t" ORDER BY id.
            sql += (i ? ", \"" : "\"") + columns[i]->name + "\"";
        }
        sql += " FROM \"" + table.name + "\" ORDER BY id";
        Statement rows(store.db().handle(), sql);
        std::int64_t records = 0;
        while (rows.step()) {
            // records++ is zero only for the first row, so every later row is preceded by a comma.
            if (records++) text_.push_back(',');
            appendNewLine(text_, RECORD_DEPTH);
            writeRecord(columns, rows);
            // Flushing happens only between records, so each piece handed to the sink ends on a
            // complete record.
            if (text_.size() >= FLUSH_AT) flush();
        }
        // An empty table is written as [] with no line break inside.
        if (records) appendNewLine(text_, TABLE_DEPTH);
        text_.push_back(']');
        return records;
    }

    void writeRecord(const std::vector<const ColumnDef*>& columns, const Statement& row) {
        text_.push_back('{');
        bool any = false;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // The separator and name go first and are taken back when the field is absent.
            const std::size_t mark = text_.size();
            if (any) text_.push_back(',');
            appendNewLine(text_, FIELD_DEPTH);
            appendJsonString(text_, columns[i]->name);
            text_.append(": ");
            // Result index i matches columns[i] because the SELECT lists the columns in this same
            // order.
            if (appendValue(text_, *columns[i], row, static_cast<int>(i), style_)) {
                any = true;
            } else {
                // Rewinding drops the comma, line and name of a NULL field. While only NULLs have
                // been seen, `any` stays false, so the first present field still gets no leading
                // comma, and a record with every field NULL is {}.
                text_.resize(mark);
            }
        }
        if (any) appendNewLine(text_, RECORD_DEPTH);
        text_.push_back('}');
    }

    void flush() {
        // An empty buffer is not passed on, so this never makes a zero-length sink write.
        if (text_.empty()) return;
        sink_.write(text_);
        text_.clear();
    }

    ByteSink& sink_;
    BackupLayout layout_;
    NumberStyle style_;
    std::string text_;
};

}  // namespace

// The WriteTx is unused; the lambda's table counts become writeBackup's result.
TableCounts writeBackup(Store& store, ByteSink& out, BackupLayout layout, Instant exportedAt) {
    // One transaction for the twelve reads; it writes nothing, so nothing is announced.
    return store.transact(
        [&](WriteTx&) { return BackupText(out, layout).write(store, exportedAt); });
}

}  // namespace koralis
