#pragma once
// Several reads that answer one call, in one read transaction: they see one state of the file,
// and the file's locks are taken once for them all instead of once for each statement (the entry
// history reads two records for each of its 120 lines: with a lock for each, a keystroke over
// HTTP took 4.7 ms on the medium shop, 1.7 to 2.5 ms now, bench_serve).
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
