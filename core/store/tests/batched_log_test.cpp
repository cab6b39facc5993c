// The log's appends held until the commit's sync (core/store/batched_log_vfs.h), on real files:
// what a commit wrote is whole for another connection at once, for the same connection within
// its transaction, and after the process dies without closing the file.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "core/store/database.h"
#include "core/store/tests/temp_folder.h"

namespace koralis::testing {
namespace {

// A row's text, different for each row and long enough to fill pages of its own.
std::string payload(int row, std::size_t size) {
    std::string text(size, 'a');
    for (std::size_t i = 0; i < size; i += 97) text[i] = static_cast<char>('a' + (row * 7 + static_cast<int>(i)) % 26);
    return text;
}

void openLog(Database& db, const std::string& synchronous) {
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = " + synchronous);
    db.exec("CREATE TABLE IF NOT EXISTS rows (id INTEGER PRIMARY KEY, text TEXT NOT NULL)");
}

void insert(Database& db, int row, std::size_t size) {
    db.cached("INSERT INTO rows (id, text) VALUES (?, ?)").bind(1, std::int64_t{row}).bind(2, payload(row, size)).run();
}

// The rows 1..count are there, each with its own text, and the file is sound.
void expectRows(Database& db, int count, std::size_t size, const std::string& when) {
    Statement check(db.handle(), "PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok") << when;
    Statement rows(db.handle(), "SELECT id, text FROM rows ORDER BY id");
    int seen = 0;
    while (rows.step()) {
        ++seen;
        ASSERT_EQ(rows.integer(0), seen) << when;
        ASSERT_EQ(rows.text(1), payload(seen, size)) << when << ", row " << seen;
    }
    EXPECT_EQ(seen, count) << when;
}

// Catches: a commit published to other connections before its frames are in the log file (at
// each sync level: below FULL no sync comes before the publication), a large transaction's
// pages lost or mixed when its writes go over what is held, or when the connection reads back
// and rewrites pages it spilled to the log before its commit.
TEST(BatchedLog, OtherConnectionsSeeEachCommitWhole) {
    for (const std::string synchronous : {"FULL", "NORMAL", "OFF"}) {
        TempFolder folder;
        Database writer(folder.file("shop.db"));
        openLog(writer, synchronous);
        Database reader(folder.file("shop.db"));
        int rows = 0;
        for (; rows < 30; ++rows) {
            writer.inTransaction([&] { insert(writer, rows + 1, 3000); });
            expectRows(reader, rows + 1, 3000, synchronous + " after commit " + std::to_string(rows + 1));
        }
        // A transaction larger than the page cache: pages go to the log before the commit, are
        // read back and written again.
        writer.exec("PRAGMA cache_size = 20");
        writer.inTransaction([&] {
            for (int more = 0; more < 200; ++more) insert(writer, ++rows, 3000);
            writer.exec("UPDATE rows SET text = text WHERE id % 3 = 0");
        });
        expectRows(reader, rows, 3000, synchronous + " after the large transaction");
        expectRows(writer, rows, 3000, synchronous + " read by the writer");
    }
}

// Catches: commits that returned but were still held in memory when the process was killed.
TEST(BatchedLog, CommitsSurviveTheProcessKilled) {
    TempFolder folder;
    const auto file = folder.file("shop.db");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Database db(file);
        openLog(db, "FULL");
        for (int row = 1; row <= 40; ++row) db.inTransaction([&] { insert(db, row, 5000); });
        // Not closed: the log is never checkpointed into the file.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    Database db(file);
    expectRows(db, 40, 5000, "after the writer was killed");
}

}  // namespace
}  // namespace koralis::testing
