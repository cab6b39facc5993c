#pragma once
// The JSON reader over one backup document, shared by the check and the restore. Only the
// backup's own files include this (the reader's header is large).
//
// The text is indexed once and read whole (readHead); the restore then reaches each table's
// chosen list again from the start (forEachList) and reads it in place, record by record.
#include <simdjson.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/admin/backup_document.h"
#include "core/api/errors.h"

namespace koralis {

std::string_view readingFailureText(simdjson::error_code error);

// Throws the reading failure at the reader's current place in the document.
template <class Cursor>
[[noreturn]] void failAt(simdjson::error_code error, const BackupDocument& document,
                         Cursor& cursor) {
    const char* at = nullptr;
    if (auto location = cursor.current_location(); !location.error()) at = location.value_unsafe();
    throw UserError(unreadableBackupText(readingFailureText(error), document, at));
}

// A record's id as the restore stores it; none when the record has no id (or a null one).
using RecordId = std::optional<std::int64_t>;

// True when a member's name, as written, holds an escape.
bool hasEscapes(const simdjson::ondemand::raw_json_string& key);

// Ids beyond this are not exact in the page's numbers.
inline constexpr double LARGEST_EXACT_ID = 9007199254740992.0;

// The member that holds a record's id. A name written with escapes is another member, for the
// check and the restore alike.
inline bool isIdKey(const simdjson::ondemand::raw_json_string& key) { return key.unsafe_is_equal("id"); }

// The one reading of a backup document. The check before the restore question and the restore
// itself both read the whole document through it (readHead with every value), so that what the
// question accepts is what the restore writes, and what it refuses the restore refuses too; the
// restore then reads each record's values with the same functions (text, recordId).
class BackupJson {
  public:
    // Indexes the text; UserError when it cannot even be indexed (empty, not UTF-8 ...).
    explicit BackupJson(const BackupDocument& document);

    // Reads every value of the document, as a reader that builds the whole tree would, so that a
    // damaged record is found before anything is asked or written, and answers its top level.
    BackupHead readHead();

    // Calls `visit(table, list)` for each table whose chosen member of `tables` is a list, in the
    // document's order; `table` is its index in backup order.
    void forEachList(const BackupHead& head,
                     const std::function<void(std::size_t, simdjson::ondemand::array&)>& visit);

    // The text of a string value: where it lies in the document when it has no escape, else
    // decoded into the reader's buffer (valid until the reader goes back to the start).
    std::string_view text(simdjson::ondemand::value& value);
    // The id of a record of `table` (its index in backup order); a UserError naming the place
    // when it is neither null nor a whole number the page can hold.
    RecordId recordId(simdjson::ondemand::value& id, std::size_t table);

    // Throws `error`, if any, as a reading failure at the current place.
    void check(simdjson::error_code error) {
        if (error) failAt(error, document_, json_);
    }

    const BackupDocument& document() const { return document_; }

  private:
    void readMember(BackupHead& head, std::string_view key, simdjson::ondemand::value& value);
    void readTables(BackupHead& head, simdjson::ondemand::value& value,
                    simdjson::ondemand::json_type type);
    nlohmann::json scalar(simdjson::ondemand::value& value, simdjson::ondemand::json_type type);
    VersionForm versionForm(simdjson::ondemand::value& value);
    simdjson::ondemand::raw_json_string readKey(simdjson::simdjson_result<simdjson::ondemand::field>& field);
    void skipRoot(simdjson::ondemand::json_type type);
    void readEntry(simdjson::ondemand::value value, std::size_t table);
    // `level`: the value's level in the document (the document itself is 1).
    void readWhole(simdjson::ondemand::value value, std::size_t level);
    template <class Cursor>
    void readScalar(Cursor& cursor, simdjson::ondemand::json_type type);

    const BackupDocument& document_;
    simdjson::ondemand::parser parser_;
    simdjson::ondemand::document json_;
};

}  // namespace koralis
