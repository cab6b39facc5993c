#pragma once
// The store: koralis.db opened at the current schema version, generic reads, and writes that
// only happen inside a transaction.
//
// Each user action runs in one `transact` block (BEGIN IMMEDIATE … COMMIT). An exception thrown
// by the block, a business refusal included, rolls everything back. The block's WriteTx records
// the tables it wrote; after the commit, and only then, the listeners hear which tables changed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/store/database.h"
#include "core/store/record_json.h"
#include "core/store/schema.h"
#include "core/store/upkeep_pace.h"

namespace koralis {

class BackgroundUpkeep;

// A read through the `id` key or a secondary index: every record, those whose indexed field
// equals a value or one of a set of values, in index order (then id), optionally limited.
// Records without the indexed field are not in that index and are never returned by it.
struct ReadQuery {
    std::string table;
    std::string index = "id";
    std::optional<nlohmann::json> equals;
    std::optional<std::vector<nlohmann::json>> anyOf;
    bool descending = false;
    std::optional<std::int64_t> limit;
};

class Store;

class WriteTx {
public:
    // Adds a record; an explicit id is kept (and moves the sequence past it). Returns the id.
    std::int64_t insert(std::string_view table, const nlohmann::json& record);
    // Changes the given fields of one record; a field given as null is removed.
    void update(std::string_view table, std::int64_t id, const nlohmann::json& fields);
    // Replaces a whole record (adds it when its id is absent or unknown). Returns the id.
    std::int64_t put(std::string_view table, const nlohmann::json& record);
    // Removes one record; false when there was none with that id.
    bool remove(std::string_view table, std::int64_t id);
    void removeMany(std::string_view table, const std::vector<std::int64_t>& ids);
    // Removes every record whose indexed field equals `value`.
    void removeWhere(std::string_view table, std::string_view index, const nlohmann::json& value);
    // Empties a table; its id sequence goes on.
    void clear(std::string_view table);
    // Stores records with their own ids (those without one get a new id).
    void putMany(std::string_view table, const nlohmann::json& records);
    // Empties every table and restarts every sequence at 1.
    void eraseEverything();

    template <class Record>
    std::int64_t insert(const Record& record) {
        return insert(Record::TABLE, toJson(record));
    }
    template <class Record>
    std::int64_t put(const Record& record) {
        return put(Record::TABLE, toJson(record));
    }

    // For core queries that write with their own SQL: say which table they wrote.
    void touched(std::string_view table) { written_.insert(std::string(table)); }
    Database& db();
    Store& store() { return store_; }

private:
    friend class Store;
    explicit WriteTx(Store& store) : store_(store) {}
    Store& store_;
    std::set<std::string> written_;
};

class Store {
public:
    // Opens or creates `file`: creates a new file at SCHEMA_VERSION, or upgrades an older one in
    // one transaction. Refuses (UserError, in French) a damaged file, a file of another
    // application, or a file newer than this program; such a file is left untouched.
    // The log is copied back into the file and the search indexes merged in the background, at
    // `pace` (core/store/background_upkeep.h).
    explicit Store(const std::filesystem::path& file, UpkeepPace pace = {});
    ~Store();

    std::optional<nlohmann::json> get(std::string_view table, std::int64_t id);
    nlohmann::json read(const ReadQuery& query);  // a JSON array of records
    std::int64_t count(std::string_view table);

    template <class Record>
    std::optional<Record> get(std::int64_t id) {
        auto json = get(Record::TABLE, id);
        if (!json) return std::nullopt;
        return fromJson<Record>(*json);
    }
    template <class Record>
    std::vector<Record> read(ReadQuery query) {
        query.table = std::string(Record::TABLE);
        std::vector<Record> records;
        for (const auto& json : read(query)) records.push_back(fromJson<Record>(json));
        return records;
    }
    template <class Record>
    std::vector<Record> all() {
        return read<Record>(ReadQuery{});
    }

    // Runs `block(WriteTx&)` in one transaction and returns what it returns. A block inside
    // another block joins the outer transaction.
    template <class Block>
    decltype(auto) transact(Block&& block) {
        TxScope scope(*this);
        if constexpr (std::is_void_v<decltype(block(*scope.tx))>) {
            block(*scope.tx);
            scope.commit();
        } else {
            decltype(auto) result = block(*scope.tx);
            scope.commit();
            return result;
        }
    }

    using Listener = std::function<void(const std::vector<std::string>& tables)>;
    int addListener(Listener listener);
    void removeListener(int id);

    // What the background upkeep has done so far.
    UpkeepCounts upkeepCounts();

    int schemaVersion();
    Database& db() { return db_; }
    const std::filesystem::path& file() const { return file_; }

private:
    friend class WriteTx;
    struct TxScope {
        explicit TxScope(Store& store);
        ~TxScope();
        void commit();
        Store& store;
        WriteTx* tx;
        bool outermost;
        bool done = false;
    };

    void announce(const std::set<std::string>& tables);
    // Throws DatabaseError (SQLITE_READONLY_DBMOVED) when the data file is no longer where it
    // was opened.
    void refuseIfFileMoved();
    // Rolls back the transaction if SQLite still has one open; never throws, so that the error
    // that led here is the one the caller sees.

    std::filesystem::path file_;
    bool checkIntegrity_;  // decided before the file is opened
    Database db_;
    // Declared after the connection: it stops before the connection closes, which then copies
    // what is left of the log and removes it.
    std::unique_ptr<BackgroundUpkeep> upkeep_;
    std::unique_ptr<WriteTx> currentTx_;
    int depth_ = 0;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace koralis
