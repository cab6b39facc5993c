#pragma once
// Several reads that answer one call, in one read transaction: they see one state of the file,
// and the file's locks are taken once for them all instead of once for each statement (a list's
// hundred rows each read two records: the locks cost a fifth of a keystroke, bench_serve).
#include <sqlite3.h>

#include "core/store/database.h"

namespace koralis {

class ReadSnapshot {
public:
    // Inside a transaction already (a write that reads), the reads are simply part of it.
    explicit ReadSnapshot(Database& db) : db_(db), began_(sqlite3_get_autocommit(db.handle()) != 0) {
        if (began_) db_.exec("BEGIN");
    }
    ~ReadSnapshot() {
        // Nothing was written: ending the transaction either way only lets the locks go.
        if (began_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    Database& db_;
    bool began_;
};

}  // namespace koralis
