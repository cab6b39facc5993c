#pragma once
// Checking a backup document and putting it back in place of the shop's data.
#include <functional>

#include <nlohmann/json.hpp>

#include "core/admin/backup_document.h"
#include "core/admin/backup_format.h"
#include "core/store/store.h"

namespace koralis {

// What the restore question shows: the moment the backup was made (its `exportedAt` when present
// and not empty, else now as an ISO text) and how many entries each table's list holds.
struct BackupSummary {
    nlohmann::json exportedAt;
    TableCounts records;
};

// {table: records} and {exportedAt, records: {table: records}}, as the page receives them.
nlohmann::json countsJson(const TableCounts& counts);
nlohmann::json summaryJson(const BackupSummary& summary);

// The check every document passes before it is restored, whatever its source. Refuses with
// NOT_A_BACKUP_TEXT when the top level is not an object, when appCode is not "MAGASIN_KORALIS"
// or "ORVANE_LUMIS", when backupVersion is not the number 1, or when tables is missing, null,
// false, 0 or an empty text.
BackupSummary checkBackup(const BackupHead& head);

// Checks the document, then replaces the content of the twelve tables by its records in one
// transaction. Every table is emptied (its id sequence goes on, so new ids stay above every id
// ever given); each table's list is then stored in order: entries that are not objects are
// skipped, the last record with a given id wins, dates are revived and each table's corrections
// applied (restore_record.h); a record without id gets the next id of its table. Members of
// `tables` other than the twelve are ignored, and a table whose member is missing or not a list
// is left empty.
//
// Refused with a UserError when the text is not JSON, when the check fails, or when an id is
// neither absent, null nor a whole number; on any failure the store is left exactly as it was.
// `alsoCheck`, when given, may refuse the document's top level first (the desktop's own check).
// `progress`, when given, hears `done` of `total` steps as the restore goes (about a hundred
// times, the last with done == total). Answers the records stored per table.
using RestoreProgress = std::function<void(std::int64_t done, std::int64_t total)>;
// The name a restore's progress is announced under (Application::reportProgress).
inline constexpr std::string_view RESTORE_WORK = "restore";

TableCounts restoreBackup(Store& store, const BackupDocument& document,
                          const std::function<void(const BackupHead&)>& alsoCheck = {},
                          const RestoreProgress& progress = {});

}  // namespace koralis
