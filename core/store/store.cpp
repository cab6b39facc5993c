#include "core/store/store.h"

#include <sqlite3.h>


#include "core/api/errors.h"
#include "core/store/background_upkeep.h"
#include "core/store/migrations.h"
#include "core/store/row_json.h"
#include "core/store/search_tables.h"
#include "core/store/sql_functions.h"

namespace koralis {
namespace {

std::string sqlName(std::string_view name) { return "\"" + std::string(name) + "\""; }

const TableDef& knownTable(std::string_view name) {
    const TableDef* table = findTable(name);
    if (!table) throw ArgumentError("unknown table \"" + std::string(name) + "\"");
    return *table;
}

// The columns of `table` that `record` gives, with the values to store.
std::vector<std::pair<const ColumnDef*, nlohmann::json>> givenColumns(const TableDef& table,
                                                                      const nlohmann::json& record) {
    std::vector<std::pair<const ColumnDef*, nlohmann::json>> given;
    for (const auto& column : table.columns) {
        auto it = record.find(column.name);
        if (it == record.end()) continue;
        given.emplace_back(&column, storedValue(column, *it));
    }
    return given;
}

void checkObject(const nlohmann::json& record, std::string_view table) {
    if (!record.is_object()) {
        throw ArgumentError("a record of " + std::string(table) + " must be a JSON object");
    }
}

// The value to compare with an indexed column, in its stored form.
nlohmann::json indexValue(const TableDef& table, std::string_view index, const nlohmann::json& v) {
    if (index == "id") return v;
    return storedValue(*table.column(index), v);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Store

namespace {

constexpr std::int64_t MAPPED_FILE_BYTES = std::int64_t{256} << 20;
constexpr std::int64_t PAGE_CACHE_KIB = 16 * 1024;

// SQLite removes the write-ahead log when the last connection closes cleanly: a log left beside
// the file means the last run ended abruptly (a crash, a power cut), which is when a damaged file
// is worth looking for before anything reads it.
bool lastRunEndedAbruptly(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file.string() + "-wal", error);
}

void checkIntegrity(Database& db, const std::filesystem::path& file) {
    bool ok = false;
    try {
        Statement check(db.handle(), "PRAGMA quick_check");
        ok = check.step() && check.text(0) == "ok";
    } catch (const DatabaseError&) {
        ok = false;  // SQLite may refuse to even read a badly damaged file
    }
    if (!ok) {
        throw UserError("Le fichier de données " + file.string() +
                        " est endommagé (vérification d'intégrité échouée). Restaurez une "
                        "sauvegarde ; le fichier n'a pas été modifié.");
    }
}

}  // namespace

Store::Store(const std::filesystem::path& file, UpkeepPace pace)
    : file_(file), checkIntegrity_(lastRunEndedAbruptly(file)), db_(file) {
    registerShopSqlFunctions(db_.handle());
    if (checkIntegrity_) checkIntegrity(db_, file);
    db_.exec("PRAGMA journal_mode = WAL");
    // A commit that returned must survive a power cut: in WAL mode only FULL syncs the log on
    // every commit (the cost is measured by bench/store).
    db_.exec("PRAGMA synchronous = FULL");
    db_.exec("PRAGMA foreign_keys = OFF");
    // Reads go through a map of the file rather than a system call per page; SQLite's own cache
    // keeps the pages that the lists read again and again. The map is bounded: pages read through
    // it count in the process's memory (bench/stock: 85 MB after the large shop's workload).
    db_.exec("PRAGMA mmap_size = " + std::to_string(MAPPED_FILE_BYTES));
    db_.exec("PRAGMA cache_size = -" + std::to_string(PAGE_CACHE_KIB));
    // From the start, so that an upgrade's or a rebuild's large commit does not wait for its copy.
    upkeep_ = std::make_unique<BackgroundUpkeep>(file, db_, pace);
    bringSchemaUpToDate(db_);
    bringSearchTablesUpToDate(db_);
}

Store::~Store() = default;

UpkeepCounts Store::upkeepCounts() { return upkeep_->counts(); }

int Store::schemaVersion() { return static_cast<int>(db_.pragmaInteger("user_version")); }

std::optional<nlohmann::json> Store::get(std::string_view tableName, std::int64_t id) {
    const TableDef& table = knownTable(tableName);
    auto& statement = db_.cached("SELECT " + selectColumns(table) + " FROM " + sqlName(table.name) +
                                 " WHERE id = ?");
    statement.bind(1, id);
    if (!statement.step()) return std::nullopt;
    auto record = rowJson(table, statement);
    statement.reset();
    return record;
}

nlohmann::json Store::read(const ReadQuery& query) {
    const TableDef& table = knownTable(query.table);
    if (!table.hasIndex(query.index)) {
        throw ArgumentError("\"" + query.index + "\" is not an index of " + table.name);
    }
    const std::string column = sqlName(query.index);
    std::string sql = "SELECT " + selectColumns(table) + " FROM " + sqlName(table.name);
    std::vector<nlohmann::json> parameters;
    if (query.equals) {
        sql += " WHERE " + column + " = ?";
        parameters.push_back(indexValue(table, query.index, *query.equals));
    } else if (query.anyOf) {
        sql += " WHERE " + column + " IN (";
        for (std::size_t i = 0; i < query.anyOf->size(); ++i) {
            sql += i ? ", ?" : "?";
            parameters.push_back(indexValue(table, query.index, (*query.anyOf)[i]));
        }
        sql += ")";
    } else if (query.index != "id") {
        sql += " WHERE " + column + " IS NOT NULL";
    }
    const char* direction = query.descending ? " DESC" : " ASC";
    sql += " ORDER BY " + column + direction;
    if (query.index != "id") sql += std::string(", id") + direction;
    if (query.limit) sql += " LIMIT " + std::to_string(std::max<std::int64_t>(0, *query.limit));

    Statement statement(db_.handle(), sql);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        statement.bindJson(static_cast<int>(i + 1), parameters[i]);
    }
    nlohmann::json records = nlohmann::json::array();
    while (statement.step()) records.push_back(rowJson(table, statement));
    return records;
}

std::int64_t Store::count(std::string_view tableName) {
    const TableDef& table = knownTable(tableName);
    auto& statement = db_.cached("SELECT count(*) FROM " + sqlName(table.name));
    statement.step();
    const auto n = statement.integer(0);
    statement.reset();
    return n;
}

int Store::addListener(Listener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Store::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Store::announce(const std::set<std::string>& tables) {
    if (tables.empty()) return;
    const std::vector<std::string> changed(tables.begin(), tables.end());
    const auto listeners = listeners_;  // a listener may remove itself
    for (const auto& [id, listener] : listeners) listener(changed);
}

namespace {

// What ends the outermost write transaction, committed or not.
void endWrite(std::unique_ptr<WriteTx>& currentTx, BackgroundUpkeep& upkeep) {
    currentTx.reset();
    upkeep.afterWrite();
}

}  // namespace

Store::TxScope::TxScope(Store& s) : store(s), outermost(s.depth_ == 0) {
    if (outermost) {
        store.upkeep_->beforeWrite();
        try {
            store.refuseIfFileMoved();
            store.db_.exec("BEGIN IMMEDIATE");
        } catch (...) {
            store.upkeep_->afterWrite();
            throw;
        }
        store.currentTx_.reset(new WriteTx(store));
    }
    ++store.depth_;
    tx = store.currentTx_.get();
}

void Store::TxScope::commit() {
    done = true;
    --store.depth_;
    if (!outermost) return;
    auto written = std::move(tx->written_);
    try {
        store.db_.exec("COMMIT");
    } catch (...) {
        // The commit's own error is the one to report (a full disk, a read-only file).
        store.db_.rollBackIfOpen();
        endWrite(store.currentTx_, *store.upkeep_);
        throw;
    }
    endWrite(store.currentTx_, *store.upkeep_);
    store.announce(written);
}

Store::TxScope::~TxScope() {
    if (done) return;
    --store.depth_;
    if (!outermost) return;
    store.db_.rollBackIfOpen();
    endWrite(store.currentTx_, *store.upkeep_);
}


void Store::refuseIfFileMoved() {
    // In WAL mode SQLite goes on writing into a data file that was deleted or moved away while
    // open, and everything written is lost when the shop closes. Such a write is refused.
    int moved = 0;
    if (sqlite3_file_control(db_.handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
        moved) {
        throw DatabaseError("the data file " + file_.string() + " was moved or deleted while open",
                            SQLITE_READONLY_DBMOVED);
    }
}


// ---------------------------------------------------------------------------------------------
// WriteTx

Database& WriteTx::db() { return store_.db_; }

std::int64_t WriteTx::insert(std::string_view tableName, const nlohmann::json& record) {
    const TableDef& table = knownTable(tableName);
    checkObject(record, table.name);
    const auto given = givenColumns(table, record);
    std::string names, marks;
    for (const auto& [column, value] : given) {
        names += (names.empty() ? "" : ", ") + sqlName(column->name);
        marks += marks.empty() ? "?" : ", ?";
    }
    const std::string sql = given.empty()
                                ? "INSERT INTO " + sqlName(table.name) + " DEFAULT VALUES"
                                : "INSERT INTO " + sqlName(table.name) + " (" + names +
                                      ") VALUES (" + marks + ")";
    auto& statement = db().cached(sql);
    for (std::size_t i = 0; i < given.size(); ++i) {
        statement.bindJson(static_cast<int>(i + 1), given[i].second);
    }
    statement.run();
    touched(table.name);
    return db().lastInsertId();
}

void WriteTx::update(std::string_view tableName, std::int64_t id, const nlohmann::json& fields) {
    const TableDef& table = knownTable(tableName);
    checkObject(fields, table.name);
    std::string assignments;
    std::vector<nlohmann::json> values;
    for (const auto& [column, value] : givenColumns(table, fields)) {
        if (column->name == "id") continue;
        assignments += (assignments.empty() ? "" : ", ") + sqlName(column->name) + " = ?";
        values.push_back(value);
    }
    if (assignments.empty()) return;
    auto& statement =
        db().cached("UPDATE " + sqlName(table.name) + " SET " + assignments + " WHERE id = ?");
    for (std::size_t i = 0; i < values.size(); ++i) {
        statement.bindJson(static_cast<int>(i + 1), values[i]);
    }
    statement.bind(static_cast<int>(values.size() + 1), id);
    statement.run();
    touched(table.name);
}

std::int64_t WriteTx::put(std::string_view tableName, const nlohmann::json& record) {
    const TableDef& table = knownTable(tableName);
    checkObject(record, table.name);
    auto id = record.find("id");
    if (id != record.end() && id->is_number_integer()) {
        remove(table.name, id->get<std::int64_t>());
    }
    return insert(table.name, record);
}

bool WriteTx::remove(std::string_view tableName, std::int64_t id) {
    const TableDef& table = knownTable(tableName);
    db().cached("DELETE FROM " + sqlName(table.name) + " WHERE id = ?").bind(1, id).run();
    if (db().changes() == 0) return false;
    touched(table.name);
    return true;
}

void WriteTx::removeMany(std::string_view tableName, const std::vector<std::int64_t>& ids) {
    for (auto id : ids) remove(tableName, id);
}

void WriteTx::removeWhere(std::string_view tableName, std::string_view index,
                          const nlohmann::json& value) {
    const TableDef& table = knownTable(tableName);
    if (!table.hasIndex(index)) {
        throw ArgumentError("\"" + std::string(index) + "\" is not an index of " + table.name);
    }
    db().cached("DELETE FROM " + sqlName(table.name) + " WHERE " + sqlName(index) + " = ?")
        .bindJson(1, indexValue(table, index, value))
        .run();
    touched(table.name);
}

void WriteTx::clear(std::string_view tableName) {
    const TableDef& table = knownTable(tableName);
    db().exec("DELETE FROM " + sqlName(table.name));
    touched(table.name);
}

void WriteTx::putMany(std::string_view tableName, const nlohmann::json& records) {
    if (!records.is_array()) throw ArgumentError("putMany needs a list of records");
    for (const auto& record : records) put(tableName, record);
}

void WriteTx::eraseEverything() {
    // Without the search tables' triggers every table empties at once, not row by row.
    dropSearchTables(db());
    for (const auto& table : allTables()) clear(table.name);
    db().exec("DELETE FROM sqlite_sequence");
    createSearchTables(db());
}

}  // namespace koralis
