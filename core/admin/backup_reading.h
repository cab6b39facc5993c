#pragma once
// The JSON reader over one backup document, shared by the check and the restore. Only the
// backup's own files include this (the reader's header is large).
//
// The text is indexed once; the top level is scanned (readHead), then each table's chosen list
// is reached again from the start (forEachList) and read in place, record by record.
#include <simdjson.h>

#include <functional>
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

class BackupJson {
  public:
    // Indexes the text; UserError when it cannot even be indexed (empty, not UTF-8 ...).
    explicit BackupJson(const BackupDocument& document);

    // With `everyValue`, every value of the document is read too, as a reader that builds the
    // whole tree would, so that a damaged record is found before anything is asked; without it
    // only the top level is, and each record is read when it is restored.
    BackupHead readHead(bool everyValue);

    // Calls `visit(table, list)` for each table whose chosen member of `tables` is a list, in the
    // document's order; `table` is its index in backup order.
    void forEachList(const BackupHead& head,
                     const std::function<void(std::size_t, simdjson::ondemand::array&)>& visit);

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
    VersionForm versionForm(simdjson::ondemand::value& value, simdjson::ondemand::json_type type);
    void skipRoot(simdjson::ondemand::json_type type);
    // `level`: the value's level in the document (the document itself is 1).
    void readWhole(simdjson::ondemand::value value, std::size_t level);
    template <class Cursor>
    void readScalar(Cursor& cursor, simdjson::ondemand::json_type type);

    bool everyValue_ = false;

    const BackupDocument& document_;
    simdjson::ondemand::parser parser_;
    simdjson::ondemand::document json_;
};

}  // namespace koralis
