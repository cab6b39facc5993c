#pragma once
// Keeps the data file in shape away from the writes the user waits for.
//
// Two kinds of work follow the shop's writes, and left to SQLite each falls inside one of them:
//
// - the write-ahead log is copied back into the data file (a checkpoint). SQLite does it in the
//   commit that takes the log past 1,000 pages, which then waits for the copy and a sync of the
//   whole file;
// - the search tables' full-text indexes merge their small pieces into larger ones. Each write
//   adds a piece, and every sixteenth product entry or so rewrote some 900 pages of the large
//   shop's index inside its own commit (bench/write_pauses).
//
// Here the store's connection only appends, and a thread with a connection of its own does both,
// soon after the writes that call for it or once the shop is quiet:
//
// - merges run as short transactions of their own (a few dozen pages each), so a write that
//   comes meanwhile waits for one short step at most. The indexes' own merging at commit is off;
//   SQLite still merges at once a level that reaches sixteen pieces, should this thread fall far
//   behind;
// - copies are PASSIVE checkpoints: they copy commits that are already whole and never take the
//   writer's lock, so a sale that comes meanwhile goes straight on;
// - the log starts again from its beginning at the first write that finds it wholly copied. A
//   shop that never pauses never gives the copies that chance: once the log passes its mark and
//   the copies have nearly caught up, the next write first copies the little that is left itself
//   (a few dozen pages and a sync), so that it starts the log again. The log's file is then cut
//   back to the mark. A write never waits for another's long copy: a write larger than the mark
//   (a restore) copies its own log before it returns; the log only grows beyond its mark while
//   the copies are behind.
//
// Durability stays SQLite's: a commit syncs the log before it returns (synchronous = FULL); a copy
// syncs the log before and the data file after, before the log may be overwritten; a process
// killed at any point leaves a log that the next open replays.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/store/database.h"
#include "core/store/upkeep_pace.h"

struct sqlite3;

namespace koralis {

class BackgroundUpkeep {
public:
    // Opens its own connection to `file` and starts following what `writer` commits. From then on
    // SQLite's own copying at commit is off on `writer`.
    BackgroundUpkeep(const std::filesystem::path& file, Database& writer, UpkeepPace pace);
    // Stops the thread, interrupting a step under way (the writer's connection copies the whole
    // log when it closes).
    ~BackgroundUpkeep();
    BackgroundUpkeep(const BackgroundUpkeep&) = delete;
    BackgroundUpkeep& operator=(const BackgroundUpkeep&) = delete;

    // Called by the store on its own thread before and after each write transaction (committed or
    // not).
    void beforeWrite();
    void afterWrite();

    UpkeepCounts counts();

private:
    using Clock = std::chrono::steady_clock;

    static int heardCommit(void* self, sqlite3*, const char*, int logPages);
    void run();
    bool copyDue(Clock::time_point now) const;
    bool mergeDue() const;
    std::int64_t uncopiedPages() const;
    // One PASSIVE checkpoint on `db`; records how far it copied. False when it could not run.
    bool copy(sqlite3* db);
    // One merge step on the first index that has work left.
    enum class Step { Merged, NothingLeft, Busy, Failed };
    Step mergeStep();
    std::vector<std::string> searchIndexes();

    Database& writer_;
    UpkeepPace pace_;
    Database db_;
    std::set<std::string> indexesMergedHere_;  // their own merging at commit turned off

    std::mutex mutex_;
    std::condition_variable changed_;
    std::int64_t logPages_ = 0;     // the log's length at the last commit
    std::int64_t copiedPages_ = 0;  // how much of it the copies reached
    std::int64_t logBeforeWrite_ = 0;
    std::int64_t commits_ = 0;
    std::int64_t commitsMerged_ = 0;  // commits whose pieces the last finished merge took in
    Clock::time_point lastCommit_{};
    bool stepping_ = false;          // the thread's copy or merge step is under way
    bool lastCopyByWriter_ = false;  // from a write's last copy until the write is done
    bool stopping_ = false;
    UpkeepCounts counts_;
    std::thread thread_;
};

}  // namespace koralis
