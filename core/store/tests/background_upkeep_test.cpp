// The log copied into the data file and the search indexes merged in the background
// (core/store/background_upkeep.h), on real files: a commit copies nothing itself, a quiet shop's
// log is copied and its indexes merged, a busy shop's log stays near its mark, readers see whole
// commits meanwhile, and a writer killed at any point loses no commit it was told of.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/store/store.h"
#include "core/store/tests/temp_folder.h"

namespace koralis::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::int64_t LOG_FRAME_BYTES = 4096 + 24;

// A pace at which copies, merges and last copies by a write happen every few commits.
constexpr UpkeepPace BUSY{.quiet = 1ms, .copyAtPages = 16, .restartAtPages = 64, .lastCopyPages = 64};

// A contact's name, different for each and long enough to fill pages (its search text too).
std::string nameOf(std::int64_t n) {
    std::string text = "Client " + std::to_string(n) + " ";
    while (text.size() < 1500) text += static_cast<char>('a' + (n * 7 + static_cast<std::int64_t>(text.size())) % 26);
    return text;
}

// One commit: a contact owed `n` and one owing it, so that the balances of a whole set of
// commits add up to nothing.
void commitPair(Store& store, std::int64_t n) {
    store.transact([&](WriteTx& tx) {
        tx.insert("contacts", {{"name", nameOf(2 * n - 1)}, {"type", "CLIENT"}, {"balance", n}});
        tx.insert("contacts", {{"name", nameOf(2 * n)}, {"type", "CLIENT"}, {"balance", -n}});
    });
}

std::int64_t sizeOf(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

// Waits up to `limit` for `done`; answers whether it came.
template <class Done>
bool waitFor(Done&& done, std::chrono::milliseconds limit) {
    for (const auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (done()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return done();
}

std::int64_t integer(Store& store, const std::string& sql) {
    Statement statement(store.db().handle(), sql);
    return statement.step() ? statement.integer(0) : -1;
}

// The pieces the contacts' full-text index is in.
std::int64_t indexPieces(Store& store) {
    return integer(store, "SELECT count(DISTINCT segid) FROM searchContacts_fts_idx");
}

// Catches: a commit that copies the log into the data file itself (SQLite's automatic
// checkpoint, which makes one write in a thousand pages wait for the copy), a quiet shop whose
// log is never copied, and a clean close that leaves the log beside the file.
TEST(BackgroundUpkeep, CommitsOnlyAppendAndAQuietShopIsCopied) {
    TempFolder folder;
    const auto file = folder.file("koralis.db");
    {
        Store store(file, {.quiet = 1500ms, .copyAtPages = 1'000'000, .restartAtPages = 2'000'000});
        // What opening the file wrote is copied first, once the shop is quiet.
        ASSERT_TRUE(waitFor([&] { return store.upkeepCounts().copies > 0; }, 10s));
        const std::int64_t before = sizeOf(file);
        // One commit of more than a thousand pages: SQLite's own checkpoint would copy it at once.
        store.transact([&](WriteTx& tx) {
            for (std::int64_t n = 1; n <= 1000; ++n) {
                tx.insert("contacts", {{"name", nameOf(n)}, {"type", "CLIENT"}, {"balance", 0}});
            }
        });
        ASSERT_GT(sizeOf(file.string() + "-wal"), 1000 * LOG_FRAME_BYTES);
        EXPECT_EQ(sizeOf(file), before) << "the commit wrote into the data file";
        EXPECT_TRUE(waitFor([&] { return sizeOf(file) > before; }, 10s)) << "the quiet shop's log was not copied";
    }
    EXPECT_FALSE(fs::exists(file.string() + "-wal")) << "a clean close leaves the log";
    Store reopened(file);
    EXPECT_EQ(reopened.count("contacts"), 1000);
}

// Catches: a restore's gigabyte of log left for the background to copy, so that the next sale's
// sync waits behind the file's (seconds at the large size): a write larger than the mark copies
// its own log before it returns.
TEST(BackgroundUpkeep, AWriteLargerThanTheMarkCopiesItsOwnLog) {
    TempFolder folder;
    const auto file = folder.file("koralis.db");
    Store store(file, {.quiet = 30s, .copyAtPages = 1'000'000, .restartAtPages = 200});
    const std::int64_t before = sizeOf(file);
    store.transact([&](WriteTx& tx) {
        for (std::int64_t n = 1; n <= 1000; ++n) tx.insert("contacts", {{"name", nameOf(n)}, {"type", "CLIENT"}, {"balance", 0}});
    });
    EXPECT_GT(sizeOf(file), before + 1000 * 1500) << "the large write returned before its log was copied";
    EXPECT_GT(store.upkeepCounts().lastCopies, 0);
}

// Catches: search indexes merged inside the shop's commits (every sixteenth product entry of the
// large shop rewrote 900 pages of its index), or never merged at all, so that every search reads
// more and more pieces; and a merge that loses or changes what a search finds.
TEST(BackgroundUpkeep, SearchIndexesAreMergedOutsideTheCommits) {
    TempFolder folder;
    Store store(folder.file("koralis.db"), {.quiet = 30s});
    // Turned off once the upkeep has looked at the file, which a first commit makes it do.
    commitPair(store, 1);
    ASSERT_TRUE(waitFor([&] { return integer(store, "SELECT v FROM searchContacts_fts_config WHERE k = 'automerge'") == 0; }, 10s))
        << "the index still merges inside the commits";
    for (std::int64_t n = 2; n <= 120; ++n) commitPair(store, n);
    // Each commit adds a piece; the merges between commits keep them few.
    EXPECT_TRUE(waitFor([&] { return indexPieces(store) <= 8; }, 10s)) << indexPieces(store) << " pieces";
    EXPECT_GT(store.upkeepCounts().mergeSteps, 0);
    for (const std::int64_t n : {1, 77, 240}) {
        const std::string name = nameOf(n);
        Statement found(store.db().handle(),
                        "SELECT count(*) FROM searchContacts_fts WHERE searchContacts_fts MATCH ?");
        found.bind(1, "\"" + name.substr(name.size() - 40) + "\"");
        ASSERT_TRUE(found.step());
        EXPECT_GE(found.integer(0), 1) << "contact " << n << " is no longer found";
    }
    Statement check(store.db().handle(), "INSERT INTO searchContacts_fts(searchContacts_fts) VALUES('integrity-check')");
    EXPECT_NO_THROW(check.run());
}

// Catches: a log that grows without end when the shop never pauses (a PASSIVE copy alone never
// lets it start again while writes follow each other).
TEST(BackgroundUpkeep, ABusyShopsLogStaysNearItsMark) {
    TempFolder folder;
    const auto file = folder.file("koralis.db");
    // Each commit here is some thirty pages.
    const UpkeepPace pace{.quiet = 10s, .copyAtPages = 25, .restartAtPages = 100, .lastCopyPages = 100};
    Store store(file, pace);
    std::int64_t largest = 0;
    for (std::int64_t n = 1; n <= 300; ++n) {
        commitPair(store, n);
        largest = std::max(largest, sizeOf(file.string() + "-wal"));
    }
    // Left growing, the log would reach some 9,000 pages. Here it starts again every few marks: the
    // file's first commit, the merges' own steps and the copies' lag on a loaded machine come on
    // top of the mark, as writes never wait long for a copy.
    EXPECT_LE(largest, 30 * pace.restartAtPages * LOG_FRAME_BYTES) << "the log reached " << largest / LOG_FRAME_BYTES << " pages";
    EXPECT_GT(store.upkeepCounts().lastCopies, 2) << "the log rarely started again";
    EXPECT_EQ(store.count("contacts"), 600);
}

// Catches: a reader that sees half a commit, or a page from before a copy beside one from after
// it, while the log is copied and started again and the indexes merged under it.
TEST(BackgroundUpkeep, ReadersSeeWholeCommitsMeanwhile) {
    TempFolder folder;
    const auto file = folder.file("koralis.db");
    Store store(file, BUSY);
    std::atomic<bool> writing = true;
    std::atomic<int> reads = 0;
    std::string fault;
    std::thread reader([&] {
        Database db(file);
        while (writing && fault.empty()) {
            Statement sums(db.handle(), "SELECT count(*), total(balance), max(id) FROM contacts");
            sums.step();
            const auto count = sums.integer(0);
            if (count % 2 != 0 || sums.real(1) != 0) {
                fault = std::to_string(count) + " contacts adding up to " + std::to_string(sums.real(1));
            } else if (count > 0) {
                Statement last(db.handle(), "SELECT name FROM contacts WHERE id = ?");
                last.bind(1, sums.integer(2));
                if (!last.step() || last.text(0) != nameOf(sums.integer(2))) fault = "a damaged last contact";
            }
            ++reads;
        }
    });
    for (std::int64_t n = 1; n <= 250; ++n) commitPair(store, n);
    writing = false;
    reader.join();
    EXPECT_EQ(fault, "");
    EXPECT_GT(reads, 10);
    EXPECT_GT(store.upkeepCounts().copies, 10);
}

// Catches: a commit told done but lost when the process dies while the log is being copied, has
// just started again or an index is being merged (the copy must sync the file before the log is
// overwritten), and a file left damaged by a step cut short.
TEST(BackgroundUpkeep, AWriterKilledAtAnyPointLosesNoCommitItWasToldOf) {
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 6; ++round) {
        TempFolder folder;
        const auto file = folder.file("koralis.db");
        int told[2];
        ASSERT_EQ(pipe(told), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(told[0]);
            Store store(file, BUSY);
            for (std::int64_t n = 1;; ++n) {
                commitPair(store, n);
                if (write(told[1], &n, sizeof n) != sizeof n) _exit(1);
            }
        }
        close(told[1]);
        // Killed after a random number of commits, at a random moment of the next one.
        const std::int64_t killAfter = std::uniform_int_distribution<std::int64_t>(5, 120)(random);
        std::int64_t acknowledged = 0, n = 0;
        while (acknowledged < killAfter && read(told[0], &n, sizeof n) == sizeof n) acknowledged = n;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        kill(child, SIGKILL);
        while (read(told[0], &n, sizeof n) == sizeof n) acknowledged = n;
        close(told[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own in round " << round;

        Store reopened(file);  // checks the file (quick_check), as after any abrupt end
        const std::string when = "round " + std::to_string(round) + ", killed after commit " + std::to_string(acknowledged);
        ASSERT_GE(reopened.count("contacts"), 2 * acknowledged) << when;
        for (std::int64_t id = 1; id <= 2 * acknowledged; ++id) {
            const auto contact = reopened.get("contacts", id);
            ASSERT_TRUE(contact) << when << ", contact " << id;
            ASSERT_EQ((*contact)["name"], nameOf(id)) << when;
        }
        Statement check(reopened.db().handle(), "PRAGMA integrity_check");
        ASSERT_TRUE(check.step());
        EXPECT_EQ(check.text(0), "ok") << when;
    }
}

}  // namespace
}  // namespace koralis::testing
