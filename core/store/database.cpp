/*
 * Wraps an SQLite connection and its prepared statements. Statement prepares once, binds by
 * 1-based index, steps row by row and reads columns; each failed prepare, bind or step throws
 * DatabaseError with SQLite's message and extended code. Database opens the file through the
 * batched-log file layer, runs plain SQL, and wraps work in an immediate transaction that rolls
 * back on any exception. It also keeps a cache of statements keyed by SQL text, resets a cached
 * statement on each reuse, and finalizes them all before it closes the connection.
 */
#include "core/store/database.h"

#include <sqlite3.h>

#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "core/store/batched_log_vfs.h"

namespace koralis {
namespace {

// A null connection means SQLite could not allocate one, so the message and code fall back to out
// of memory.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"),
                        db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM);
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // Passing the byte length lets the SQL come from a string_view with no terminating zero; the
    // persistent flag suits statements kept in the cache for the connection's life.
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt_, nullptr) != SQLITE_OK) {
        // Only the first 120 bytes of the SQL go into the message.
        fail(db, "prepare \"" + std::string(sql.substr(0, 120)) + "\"");
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at bind, so the viewed text may end before the
    // statement steps.
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        fail(db_, "bind");
    }
    return *this;
}

Statement& Statement::bindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        fail(db_, "bind");
    }
    return *this;
}

Statement& Statement::bindJson(int index, const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return bindNull(index);
        // A boolean is stored as the integer 0 or 1.
        case nlohmann::json::value_t::boolean: return bind(index, std::int64_t{value.get<bool>()});
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return bind(index, value.get<std::int64_t>());
        case nlohmann::json::value_t::number_float: return bind(index, value.get<double>());
        case nlohmann::json::value_t::string:
            return bind(index, std::string_view(value.get_ref<const std::string&>()));
        // Arrays and objects are stored as their JSON text.
        default: return bind(index, std::string_view(value.dump()));
    }
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Any other code, busy included, throws; fail never returns, so no return is needed after it.
    fail(db_, "step");
}

// Runs the statement to its end and drops any rows it yields.
void Statement::run() {
    while (step()) {
    }
}

// Reset alone would keep the old values, so clearing the bindings leaves every parameter NULL
// until it is bound again.
void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
int Statement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }
bool Statement::isNull(int column) const { return columnType(column) == SQLITE_NULL; }
std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::optional<std::string> Statement::optionalText(int column) const {
    if (isNull(column)) return std::nullopt;
    return text(column);
}

double Statement::numberOrZero(int column) const {
    const int type = columnType(column);
    // Text, blob and NULL read as 0, and so do infinities and NaN; an integer 3 reads as 3.0.
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return 0;
    const double value = real(column);
    return std::isfinite(value) ? value : 0;
}

std::string Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // NULL gives an empty string. The byte count is read after the text, so embedded zero bytes
    // are kept.
    return data ? std::string(data, sqlite3_column_bytes(stmt_, column)) : std::string();
}

std::string_view Statement::columnName(int column) const {
    return sqlite3_column_name(stmt_, column);
}

Database::Database(const std::filesystem::path& file) {
    // The application runs one command at a time on this connection, so SQLite's own per-call
    // mutex would only cost time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // Every connection goes through the batched-log layer, which is registered on first use.
    if (sqlite3_open_v2(file.string().c_str(), &db_, flags, batchedLogVfs()) != SQLITE_OK) {
        std::string message = "open " + file.string() + ": " +
                              (db_ ? sqlite3_errmsg(db_) : std::string("out of memory"));
        // SQLite may hand back a handle even when the open fails, so it is closed before the
        // throw.
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(message);
    }
    sqlite3_extended_result_codes(db_, 1);
    // A locked file is retried for up to two seconds before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);
}

Database::~Database() {
    cache_.clear();  // statements before the connection
    sqlite3_close(db_);
}

void Database::exec(std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    // The message from exec is preferred and freed with sqlite3_free; without one, the
    // connection's last message is used.
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw DatabaseError("exec \"" + text.substr(0, 120) + "\": " + message,
                            sqlite3_extended_errcode(db_));
    }
}

void Database::inTransaction(const std::function<void()>& work) {
    // IMMEDIATE takes the write lock at once, so a busy file fails here rather than partway
    // through work.
    exec("BEGIN IMMEDIATE");
    try {
        work();
        exec("COMMIT");
    } catch (...) {
        rollBackIfOpen();
        throw;
    }
}

void Database::rollBackIfOpen() noexcept {
    // After some failures (a full disk, an I/O error) SQLite has already rolled the transaction
    // back; a second ROLLBACK would only fail and hide the error that caused it.
    if (sqlite3_get_autocommit(db_)) return;
    try {
        exec("ROLLBACK");
    } catch (const std::exception& e) {
        // The error being reported is the one that made us roll back; this one only says why
        // the rollback did not happen. Nothing of the transaction was committed: SQLite drops
        // it at the latest when the file is next opened.
        std::cerr << "koralis: rollback failed: " << e.what() << std::endl;
    }
}

std::int64_t Database::pragmaInteger(std::string_view pragma) {
    Statement statement(db_, "PRAGMA " + std::string(pragma));
    return statement.step() ? statement.integer(0) : 0;
}

Statement& Database::cached(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        it = cache_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
    } else {
        // A second request for the same SQL returns the same statement, resetting any iteration
        // still under way and clearing its bindings. The reference stays valid while the Database
        // lives, because the map holds each statement through a unique_ptr.
        it->second->reset();
    }
    return *it->second;
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
// Counts the rows changed by the most recent INSERT, UPDATE or DELETE on this connection.
int Database::changes() const { return sqlite3_changes(db_); }

}  // namespace koralis
