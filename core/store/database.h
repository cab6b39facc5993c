#pragma once
// Thin RAII layer over SQLite: a connection, prepared statements and a statement cache.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace koralis {

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bindNull(int index);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view text);
    Statement& bindBlob(int index, std::string_view bytes);
    // A JSON scalar as SQLite stores it: null, integer, real, text; booleans as 0/1; objects and
    // lists as their JSON text.
    Statement& bindJson(int index, const nlohmann::json& value);

    // Advances to the next row; false when done.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    int columnCount() const;
    int columnType(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL ...
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    // The text, or nothing for NULL.
    std::optional<std::string> optionalText(int column) const;
    // A stored number, 0 when missing or not a finite number (an old or hand-made record may hold
    // anything).
    double numberOrZero(int column) const;
    std::string_view columnName(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(std::string_view sql);
    // Runs `work` in one write transaction (BEGIN IMMEDIATE … COMMIT), rolled back if it throws.
    // For the work of opening the file; the shop's own writes go through Store::transact.
    void inTransaction(const std::function<void()>& work);
    // Rolls back the open transaction, if SQLite has not already done so; never throws, so the
    // error that made us roll back is the one reported.
    void rollBackIfOpen() noexcept;
    std::int64_t pragmaInteger(std::string_view pragma);

    // A prepared statement kept for the life of the connection, reset and unbound for reuse.
    Statement& cached(const std::string& sql);

    std::int64_t lastInsertId() const;
    int changes() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> cache_;
};

// Thrown for any SQLite failure; the message names the call and SQLite's own text, and `code`
// is SQLite's extended result code (SQLITE_FULL, SQLITE_READONLY_DBMOVED …), 0 when unknown.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message, int code = 0)
        : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

}  // namespace koralis
