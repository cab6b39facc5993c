#include "core/admin/backup_restore.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <unordered_set>

#include "core/admin/backup_reading.h"
#include "core/admin/json_text.h"
#include "core/admin/restore_record.h"
#include "core/api/errors.h"
#include "core/platform/freed_memory.h"
#include "core/store/search_tables.h"

namespace koralis {
namespace {

using namespace simdjson;
using Kind = FieldValue::Kind;

std::string_view trimRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' ||
                             text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The id of one entry of a table's list, as the first reading finds it.
struct Entry {
    enum class Kind : std::uint8_t { Skipped, WithoutId, WithId } kind = Kind::Skipped;
    std::int64_t id = 0;
};

// Counts a restore's steps and reports them about a hundred times: a report per record would
// cost more than storing it.
class StepReport {
  public:
    StepReport(const RestoreProgress& report, std::int64_t total)
        : report_(report), total_(std::max<std::int64_t>(total, 1)) {}

    void add(std::int64_t steps) {
        done_ = std::min(done_ + steps, total_);
        if (!report_ || (done_ < next_ && done_ < total_)) return;
        report_(done_, total_);
        next_ = done_ + total_ / REPORTS + 1;
    }

  private:
    static constexpr std::int64_t REPORTS = 100;
    const RestoreProgress& report_;
    std::int64_t total_;
    std::int64_t done_ = 0;
    std::int64_t next_ = 0;
};

class TableRestorer {
  public:
    TableRestorer(WriteTx& tx, std::size_t table, BackupJson& json, Instant now, StepReport& report)
        : tx_(tx),
          report_(report),
          tableIndex_(table),
          table_(allTables()[table]),
          json_(json),
          now_(now),
          record_(table_),
          insert_(tx.db().handle(), insertSql(table_)) {}

    std::int64_t restore(ondemand::array& list, std::size_t length) {
        std::vector<Entry> found;
        found.reserve(length);
        readIds(list, found);
        keepLastOfEachId(found);
        json_.check(list.reset().error());
        tx_.touched(table_.name);
        return store(list, found);
    }

  private:
    static std::string insertSql(const TableDef& table) {
        std::string names, marks;
        for (const auto& column : table.columns) {
            names += (names.empty() ? "\"" : ", \"") + column.name + "\"";
            marks += marks.empty() ? "?" : ", ?";
        }
        return "INSERT INTO \"" + table.name + "\" (" + names + ") VALUES (" + marks + ")";
    }

    // First reading: which entries are records and which id each one gives.
    void readIds(ondemand::array& entries, std::vector<Entry>& found) {
        for (auto element : entries) {
            ondemand::value value;
            json_.check(element.get(value));
            ondemand::json_type type;
            json_.check(value.type().get(type));
            if (type != ondemand::json_type::object) {
                found.push_back({});
                continue;
            }
            ondemand::object object;
            json_.check(value.get_object().get(object));
            Entry entry{Entry::Kind::WithoutId, 0};
            for (auto field : object) {
                ondemand::raw_json_string key;
                json_.check(field.key().get(key));
                if (!isIdKey(key)) continue;
                ondemand::value id;
                json_.check(field.value().get(id));
                const RecordId found = json_.recordId(id, tableIndex_);
                entry = found ? Entry{Entry::Kind::WithId, *found} : Entry{Entry::Kind::WithoutId, 0};
            }
            found.push_back(entry);
        }
    }

    // The last record with a given id wins: earlier ones are skipped. A list in ascending id
    // order, as every backup writes it, has nothing to skip.
    static void keepLastOfEachId(std::vector<Entry>& found) {
        bool ascending = true;
        std::int64_t previous = std::numeric_limits<std::int64_t>::min();
        for (const auto& entry : found) {
            if (entry.kind != Entry::Kind::WithId) continue;
            if (entry.id <= previous) {
                ascending = false;
                break;
            }
            previous = entry.id;
        }
        if (ascending) return;
        std::unordered_set<std::int64_t> later;
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            if (it->kind == Entry::Kind::WithId && !later.insert(it->id).second)
                it->kind = Entry::Kind::Skipped;
        }
    }

    // Second reading: each kept record, prepared and stored.
    std::int64_t store(ondemand::array& entries, const std::vector<Entry>& found) {
        std::int64_t stored = 0;
        std::size_t index = 0;
        for (auto element : entries) {
            const Entry entry = found.at(index++);
            report_.add(1);
            if (entry.kind == Entry::Kind::Skipped) continue;
            ondemand::value value;
            json_.check(element.get(value));
            ondemand::object object;
            json_.check(value.get_object().get(object));
            readRecord(object);
            record_.prepare(now_);
            insert(entry);
            ++stored;
        }
        return stored;
    }

    void readRecord(ondemand::object& object) {
        record_.clear();
        for (auto field : object) {
            ondemand::raw_json_string key;
            json_.check(field.key().get(key));
            std::size_t column = columnOf(key);
            if (column == std::string_view::npos && hasEscapes(key)) {
                // A name written with escapes is compared once decoded.
                std::string_view decoded;
                json_.check(field.unescaped_key().get(decoded));
                column = record_.columnIndex(decoded);
            }
            if (column == std::string_view::npos || column == 0) continue;  // unknown, or the id
            ondemand::value value;
            json_.check(field.value().get(value));
            readValue(value, record_.at(column));
        }
    }

    std::size_t columnOf(const ondemand::raw_json_string& key) const {
        const auto& columns = table_.columns;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (key.unsafe_is_equal(columns[i].name)) return i;
        }
        return std::string_view::npos;
    }

    void readValue(ondemand::value& value, FieldValue& out) {
        ondemand::json_type type;
        json_.check(value.type().get(type));
        switch (type) {
            case ondemand::json_type::string:
                out.setText(json_.text(value));
                return;
            case ondemand::json_type::number: {
                ondemand::number number;
                json_.check(value.get_number().get(number));
                if (number.is_int64()) {
                    out.setInteger(number.get_int64());
                } else if (number.is_uint64()) {
                    out.setNumber(static_cast<double>(number.get_uint64()));
                } else {
                    out.setNumber(number.get_double());
                }
                return;
            }
            case ondemand::json_type::boolean: {
                bool b = false;
                json_.check(value.get_bool().get(b));
                out.kind = b ? Kind::True : Kind::False;
                return;
            }
            case ondemand::json_type::null:
                out.kind = Kind::Null;
                return;
            case ondemand::json_type::array: {
                ondemand::array list;
                json_.check(value.get_array().get(list));
                json_.check(list.raw_json().get(out.text));
                break;
            }
            case ondemand::json_type::object: {
                ondemand::object object;
                json_.check(value.get_object().get(object));
                json_.check(object.raw_json().get(out.text));
                break;
            }
        }
        out.kind = Kind::Json;
        out.text = trimRight(out.text);
        if (jsonNestingDepth(out.text) + RECORD_VALUE_LEVEL - 1 > MAX_BACKUP_DEPTH) json_.check(simdjson::DEPTH_ERROR);
    }

    void insert(const Entry& entry) {
        if (entry.kind == Entry::Kind::WithId) {
            // A record stored earlier without id may hold this id; the later record replaces it,
            // through an ordinary DELETE and INSERT so that every trigger runs.
            if (generated_.contains(entry.id)) {
                tx_.db()
                    .cached("DELETE FROM \"" + table_.name + "\" WHERE id = ?")
                    .bind(1, entry.id)
                    .run();
            }
            insert_.bind(1, entry.id);
        } else {
            insert_.bindNull(1);
        }
        const auto& fields = record_.fields();
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const FieldValue& field = fields[i];
            const int at = static_cast<int>(i + 1);
            switch (field.kind) {
                case Kind::Absent:
                case Kind::Null:
                    insert_.bindNull(at);
                    break;
                case Kind::False:
                    insert_.bind(at, std::int64_t{0});
                    break;
                case Kind::True:
                    insert_.bind(at, std::int64_t{1});
                    break;
                case Kind::Integer:
                    insert_.bind(at, field.integer);
                    break;
                case Kind::Real:
                    insert_.bind(at, field.real);
                    break;
                case Kind::Text:
                case Kind::Json:
                    insert_.bind(at, field.text);
                    break;
            }
        }
        insert_.run();
        insert_.reset();
        if (entry.kind == Entry::Kind::WithoutId) generated_.insert(tx_.db().lastInsertId());
    }

    WriteTx& tx_;
    StepReport& report_;
    std::size_t tableIndex_;
    const TableDef& table_;
    BackupJson& json_;
    Instant now_;
    RestoreRecord record_;
    Statement insert_;
    std::unordered_set<std::int64_t> generated_;
};

// A pragma of the connection set for the life of this object, then put back as it was.
class PragmaForNow {
  public:
    PragmaForNow(Database& db, std::string name, std::int64_t value)
        : db_(db), name_(std::move(name)), previous_(db.pragmaInteger(name_)) {
        db_.exec("PRAGMA " + name_ + " = " + std::to_string(value));
    }
    ~PragmaForNow() {
        try {
            db_.exec("PRAGMA " + name_ + " = " + std::to_string(previous_));
        } catch (...) {
            // The value stays until the next restore; it only ever changes speed, never results.
        }
    }
    PragmaForNow(const PragmaForNow&) = delete;
    PragmaForNow& operator=(const PragmaForNow&) = delete;

  private:
    Database& db_;
    std::string name_;
    std::int64_t previous_;
};

// A restore rewrites every index of the file in one transaction: with the usual small page cache
// the same index pages are evicted, written to the log and read back again and again. For the
// restore the cache may grow to half the size of the document (within bounds), then goes back
// (bench_backup, medium shop: a quarter took 1.5 times as long; the whole size gained nothing and
// took 35 MB more).
constexpr std::size_t MIN_RESTORE_CACHE_KIB = 8 * 1024;
constexpr std::size_t MAX_RESTORE_CACHE_KIB = 512 * 1024;

std::int64_t restoreCacheKib(std::size_t documentBytes) {
    return static_cast<std::int64_t>(std::clamp<std::size_t>(documentBytes / 2048, MIN_RESTORE_CACHE_KIB, MAX_RESTORE_CACHE_KIB));
}

// The record tables' own indexes are set aside while a restore writes every record, and made again
// once the tables are full: one sort per index instead of an insert at a random place of each
// index for every record (bench_backup, large shop, one run each on a loaded machine: the records
// took 12.8 s to store with their indexes, now 6.3 s and 5.4 s to make the indexes). Dropped and
// made again inside the restore's transaction, so a failed restore gets them back with everything
// else; they are made again from their own stored definitions, exactly as they were.
std::vector<std::string> setRecordIndexesAside(Database& db) {
    std::string tables;
    for (const auto& table : allTables()) tables += (tables.empty() ? "'" : ", '") + table.name + "'";
    std::vector<std::pair<std::string, std::string>> indexes;
    {
        Statement list(db.handle(), "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"
                                    " AND tbl_name IN (" + tables + ")");
        while (list.step()) indexes.emplace_back(list.text(0), list.text(1));
    }
    std::vector<std::string> definitions;
    for (auto& [name, sql] : indexes) {
        db.exec("DROP INDEX \"" + name + "\"");
        definitions.push_back(std::move(sql));
    }
    return definitions;
}

// While the indexes are sorted, SQLite may hand part of each sort to a second thread.
constexpr int SORT_HELPERS = 1;

}  // namespace

nlohmann::json countsJson(const TableCounts& counts) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [table, records] : counts) object[std::string(table)] = records;
    return object;
}

nlohmann::json summaryJson(const BackupSummary& summary) {
    return {{"exportedAt", summary.exportedAt}, {"records", countsJson(summary.records)}};
}

BackupSummary checkBackup(const BackupHead& head) {
    const bool knownCode = head.appCode && (*head.appCode == BACKUP_APP_CODE ||
                                            *head.appCode == LEGACY_BACKUP_APP_CODE);
    const bool versionOne =
        head.version == VersionForm::IntegerOne || head.version == VersionForm::NumberOne;
    if (!head.isObject || !knownCode || !versionOne || !head.tablesPresent)
        throw UserError(std::string(NOT_A_BACKUP_TEXT));

    BackupSummary summary;
    const bool dated =
        !head.exportedAt.is_null() &&
        !(head.exportedAt.is_string() && head.exportedAt.get_ref<const std::string&>().empty());
    summary.exportedAt = dated ? head.exportedAt : nlohmann::json(isoUtcText(nowInstant()));
    const auto& tables = allTables();
    for (std::size_t i = 0; i < tables.size(); ++i)
        summary.records.push_back({tables[i].name, static_cast<std::int64_t>(head.listLengths[i])});
    return summary;
}

namespace {

TableCounts restoreWithLargeCache(Store& store, const BackupDocument& document,
                                  const std::function<void(const BackupHead&)>& alsoCheck,
                                  const RestoreProgress& progress) {
    BackupJson json(document);
    const Instant now = nowInstant();
    const PragmaForNow cache(store.db(), "cache_size", -restoreCacheKib(document.size()));
    return store.transact([&](WriteTx& tx) {
        const auto& tables = allTables();
        // The whole document is read and checked on a second thread while this one empties the
        // tables, and a document refused there rolls the emptying back with the rest (large shop:
        // the reading took 3.2 s, and is now over before the 9 s of emptying are).
        auto checking = std::async(std::launch::async, [&] {
            BackupHead head = json.readHead();
            if (alsoCheck) alsoCheck(head);
            checkBackup(head);
            return head;
        });
        // The derived search tables are set aside and built again from the restored records: a
        // trigger per row would cost more than the restore itself.
        dropSearchTables(tx.db());
        std::vector<std::string> indexes = setRecordIndexesAside(tx.db());
        for (const auto& table : tables) tx.clear(table.name);
        const BackupHead head = checking.get();
        TableCounts counts;
        for (const auto& table : tables) counts.push_back({table.name, 0});
        // Building the indexes and the search tables takes about as long as storing the records
        // (bench_backup, medium shop): each record is one step, and the indexes and search tables
        // as many again, shared among them.
        std::int64_t records = 0;
        for (const std::size_t length : head.listLengths) records += static_cast<std::int64_t>(length);
        const std::int64_t buildSteps = records;
        StepReport report(progress, records + buildSteps);
        json.forEachList(head, [&](std::size_t table, ondemand::array& list) {
            counts[table].records =
                TableRestorer(tx, table, json, now, report).restore(list, head.listLengths[table]);
        });
        const std::size_t builds = indexes.size() + searchTables().size() + searchSummaries().size();
        std::size_t built = 0;
        const auto buildDone = [&] {
            const auto share = [&](std::size_t n) {
                return buildSteps * static_cast<std::int64_t>(n) / static_cast<std::int64_t>(builds);
            };
            ++built;
            report.add(share(built) - share(built - 1));
        };
        {
            const PragmaForNow helpers(tx.db(), "threads", SORT_HELPERS);
            for (const auto& index : indexes) {
                tx.db().exec(index);
                buildDone();
            }
        }
        createSearchTables(tx.db(), [&](std::size_t, std::size_t) { buildDone(); });
        return counts;
    });
}

}  // namespace

TableCounts restoreBackup(Store& store, const BackupDocument& document,
                          const std::function<void(const BackupHead&)>& alsoCheck,
                          const RestoreProgress& progress) {
    const TableCounts counts = restoreWithLargeCache(store, document, alsoCheck, progress);
    // The large cache's pages are free again once it is put back: handed back to the system, the
    // server no longer stays 300 MB larger for the rest of the day (bench_memory, large shop).
    handFreedMemoryBack();
    return counts;
}

}  // namespace koralis
