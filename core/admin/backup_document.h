#pragma once
// A backup file's bytes, held once in a buffer that the JSON reader can work on in place, and
// what the document's top level says.
//
// The reader (simdjson's On-Demand API) needs a few readable bytes after the text; the buffer
// carries them, so a file or an upload is copied exactly once, into it. No JSON tree is ever
// built: the reader indexes the text once, the top level is scanned, and each table's list is
// then read record by record as it is restored (backup_restore.h).
#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace koralis {

class BackupDocument {
  public:
    // An empty buffer of `size` bytes for the caller to fill (an upload as it arrives).
    explicit BackupDocument(std::size_t size);
    // Reads a whole file. FileError with the system's text when it cannot be read.
    static BackupDocument readFile(const std::filesystem::path& path);
    static BackupDocument fromText(std::string_view text);

    BackupDocument(BackupDocument&&) noexcept = default;
    BackupDocument& operator=(BackupDocument&&) noexcept = default;

    char* data() { return bytes_.get(); }
    std::size_t size() const { return size_; }
    // The document's text, after a byte-order mark that was skipped.
    std::string_view text() const { return {bytes_.get() + start_, size_ - start_}; }
    // Bytes that may be read after the text.
    std::size_t capacityAfter(const char* at) const;

    bool startsWithByteOrderMark() const;
    // Reads on after a UTF-8 byte-order mark, as a browser's reading of a text file does.
    void skipByteOrderMark();

  private:
    // Large buffers are mapped with huge pages: a few hundred megabytes are otherwise touched
    // page by page, which costs more than reading them.
    struct Release {
        std::size_t mapped = 0;  // 0 for a buffer from new[]
        void operator()(char* bytes) const;
    };
    std::unique_ptr<char, Release> bytes_;
    std::size_t size_ = 0;
    std::size_t start_ = 0;
};

// The forms of `backupVersion` that the two checks tell apart.
enum class VersionForm {
    Absent,
    IntegerOne,  // written 1
    NumberOne,   // the number 1 written otherwise: 1.0, 1e0
    Other,
};

inline constexpr std::size_t TABLE_COUNT = 12;

// The top level of a document. Where a member appears twice the later one counts, as for any
// JSON reader that builds objects.
struct BackupHead {
    bool isObject = false;
    std::optional<std::string> appCode;  // when the member is a text
    VersionForm version = VersionForm::Absent;
    bool hasTables = false;      // the member exists, whatever it holds
    bool tablesPresent = false;  // and is not null, false, 0 or an empty text
    nlohmann::json exportedAt;   // null when absent
    // For each table in backup order: the number of entries of its member of `tables` when that
    // is a list, and where the reader finds that list again (the member's place among the members
    // of `tables`, itself the top level's member at `tablesMember`).
    std::array<std::size_t, TABLE_COUNT> listLengths{};
    std::array<std::optional<std::size_t>, TABLE_COUNT> listMembers;
    std::size_t tablesMember = 0;
};

// Reads the whole document and answers its top level; UserError naming the place when the text
// is not JSON.
BackupHead readBackupHead(const BackupDocument& document);

// " (ligne L, colonne C)" for a place inside the document's text; empty when `at` is not in it.
std::string placeInDocument(const BackupDocument& document, const char* at);

// "Fichier de sauvegarde illisible : {what} (ligne L, colonne C)." for a reading failure at
// `at` inside the document's text.
std::string unreadableBackupText(std::string_view what, const BackupDocument& document,
                                 const char* at);

}  // namespace koralis
