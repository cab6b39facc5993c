#pragma once
// The backup file: one JSON document {appCode, backupVersion, exportedAt, tables} holding every
// record of the twelve tables, which another copy of the application restores whole.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace koralis {

inline constexpr std::string_view BACKUP_APP_CODE = "MAGASIN_KORALIS";
// Files written under the application's former name are still read.
inline constexpr std::string_view LEGACY_BACKUP_APP_CODE = "ORVANE_LUMIS";
inline constexpr int BACKUP_VERSION = 1;

// The deepest a document may nest, as deep as the bridge accepts of any JSON: every reader of a
// record's stored lists and objects (the restore's corrections, the lists, the page) recurses
// once per level, and a file nested thousands of levels deep would end the process.
inline constexpr std::size_t MAX_BACKUP_DEPTH = 64;
// The document, `tables`, a table's list and the record: a record's value is the fifth level.
inline constexpr std::size_t RECORD_VALUE_LEVEL = 5;

inline constexpr std::string_view NOT_A_BACKUP_TEXT =
    "Ce fichier n’est pas une sauvegarde ZUZORIZ KORALIS valide.";

// How the members of the document are laid out; both are two-space indented JSON.
enum class BackupLayout {
    // The desktop's file: members sorted by name at every level.
    SortedMembers,
    // The browser's download: appCode, backupVersion, exportedAt, tables, then the tables in
    // backup order and each record's fields in stored order.
    BuildOrder,
};

// How many records a document holds (or a restore stored) for each table, in backup order.
struct TableCount {
    std::string_view table;
    std::int64_t records = 0;
};
using TableCounts = std::vector<TableCount>;

// Where a document goes, piece by piece: a file, an HTTP answer, a test's string.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

}  // namespace koralis
