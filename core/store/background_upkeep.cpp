#include "core/store/background_upkeep.h"

#include <sqlite3.h>

#include <iostream>

namespace koralis {
namespace {

using namespace std::chrono_literals;

// A step that found the writer's lock taken tries again after this long.
constexpr auto BUSY_PAUSE = 2ms;
// A step that failed (a full disk) is tried again after this long, not over and over.
constexpr auto FAILURE_PAUSE = 1s;
// How long a write past the log's mark waits for a copy under way before its own last copy; past
// that it goes on, and a later write starts the log again.
constexpr auto LAST_COPY_WAIT = 10ms;

// About how many pages a log file holds (each is a page and a 24-byte header).
std::int64_t logPagesIn(const std::filesystem::path& file) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file.string() + "-wal", error);
    return error ? 0 : static_cast<std::int64_t>(bytes / (4096 + 24));
}

std::string sqlName(const std::string& name) { return "\"" + name + "\""; }

// One of a full-text index's own commands, run in a transaction of its own; false when the shop's
// writer holds the file (or the step was interrupted).
bool indexCommand(sqlite3* db, const std::string& index, const std::string& command, const std::string& value) {
    const std::string sql = "INSERT INTO " + sqlName(index) + "(" + sqlName(index) + ", rank) VALUES('" + command +
                            "', " + value + ")";
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED || rc == SQLITE_INTERRUPT) return false;
    throw DatabaseError("\"" + sql + "\": " + sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

}  // namespace

BackgroundUpkeep::BackgroundUpkeep(const std::filesystem::path& file, Database& writer, UpkeepPace pace)
    : writer_(writer), pace_(pace), db_(file) {
    // This connection's steps are short and give way: a write of the shop never waits behind it
    // for long, and it never waits for the shop's writes (it tries again later).
    sqlite3_busy_timeout(db_.handle(), 0);
    db_.exec("PRAGMA cache_size = -2048");
    // Each merge step syncs its commit as the shop's do: a step that cannot write its log (a full
    // disk) is then told so at its sync, and fails alone. Copies sync the log before and the data
    // file after.
    db_.exec("PRAGMA synchronous = FULL");
    writer_.exec("PRAGMA journal_size_limit = " + std::to_string(pace_.restartAtPages * 4096));
    // A log left by the last run, and the pieces its writes left, are taken care of once the shop
    // is quiet.
    logPages_ = logPagesIn(file);
    commits_ = 1;
    lastCommit_ = Clock::now();
    // Hearing the writer's commits replaces SQLite's own copying at commit.
    sqlite3_wal_hook(writer_.handle(), heardCommit, this);
    thread_ = std::thread([this] { run(); });
}

BackgroundUpkeep::~BackgroundUpkeep() {
    sqlite3_wal_hook(writer_.handle(), nullptr, nullptr);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    sqlite3_interrupt(db_.handle());
    thread_.join();
}

int BackgroundUpkeep::heardCommit(void* self, sqlite3*, const char*, int logPages) {
    auto& upkeep = *static_cast<BackgroundUpkeep*>(self);
    {
        std::lock_guard lock(upkeep.mutex_);
        // A log that goes on only grows: a shorter one started again.
        if (logPages < upkeep.logPages_) upkeep.copiedPages_ = 0;
        upkeep.logPages_ = logPages;
        ++upkeep.commits_;
        upkeep.lastCommit_ = Clock::now();
    }
    upkeep.changed_.notify_all();
    return SQLITE_OK;
}

std::int64_t BackgroundUpkeep::uncopiedPages() const {
    return logPages_ >= copiedPages_ ? logPages_ - copiedPages_ : logPages_;
}

bool BackgroundUpkeep::copyDue(Clock::time_point now) const {
    if (uncopiedPages() == 0) return false;
    return uncopiedPages() >= pace_.copyAtPages || now >= lastCommit_ + pace_.quiet;
}

bool BackgroundUpkeep::mergeDue() const { return commits_ > commitsMerged_; }

void BackgroundUpkeep::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (lastCopyByWriter_) {
            changed_.wait(lock);
            continue;
        }
        const auto now = Clock::now();
        const bool merge = mergeDue(), copyNow = copyDue(now);
        if (!merge && !copyNow) {
            if (uncopiedPages() > 0) changed_.wait_until(lock, lastCommit_ + pace_.quiet);
            else changed_.wait(lock);
            continue;
        }
        const std::int64_t commitsBefore = commits_;
        const std::int64_t logBefore = logPages_;
        stepping_ = true;
        lock.unlock();
        Step step = Step::NothingLeft;
        bool copied = true;
        try {
            if (merge) step = mergeStep();
            if (copyNow) copied = copy(db_.handle());
        } catch (const DatabaseError& e) {
            // The file stays whole and readable, only its log longer or its indexes in more pieces:
            // the next write or quiet moment tries again. A step stopped by the closing is no fault.
            if ((e.code() & 0xff) != SQLITE_INTERRUPT) std::cerr << "koralis: keeping the data file in shape: " << e.what() << std::endl;
            step = Step::Failed;
        } catch (const std::exception& e) {
            std::cerr << "koralis: keeping the data file in shape: " << e.what() << std::endl;
            step = Step::Failed;
        }
        lock.lock();
        stepping_ = false;
        changed_.notify_all();
        if (merge && step == Step::NothingLeft) commitsMerged_ = commitsBefore;
        // A copy that left pages behind (a reader on older commits) is tried again after a quiet
        // moment or the next commit, not over and over.
        const bool stuck = copyNow && copied && uncopiedPages() > 0 && logPages_ == logBefore && step != Step::Merged;
        if (step == Step::Failed) changed_.wait_for(lock, FAILURE_PAUSE);
        else if (step == Step::Busy || !copied) changed_.wait_for(lock, BUSY_PAUSE);
        else if (stuck) changed_.wait_for(lock, pace_.quiet);
    }
}

bool BackgroundUpkeep::copy(sqlite3* db) {
    int log = -1, copied = -1;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
    if (rc != SQLITE_OK || log < 0) return false;  // another copy under way, interrupted, or no log yet
    std::lock_guard lock(mutex_);
    // What the copy saw is the log as it is now, or a part of it; a log that started again meanwhile
    // is shorter than what the copy saw.
    if (log <= logPages_) copiedPages_ = std::max<std::int64_t>(copiedPages_, copied);
    if (db == db_.handle()) ++counts_.copies;
    else ++counts_.lastCopies;
    return true;
}

void BackgroundUpkeep::beforeWrite() {
    {
        std::unique_lock lock(mutex_);
        logBeforeWrite_ = logPages_;
        if (logPages_ < pace_.restartAtPages) return;
        // A step under way in the background is short: it ends soon.
        changed_.wait_for(lock, LAST_COPY_WAIT, [&] { return !stepping_; });
        if (stepping_ || uncopiedPages() > pace_.lastCopyPages) return;
        // No step from now until this write is done: a merge step's pages in the log, or a read
        // of it, would keep the write from starting the log again.
        lastCopyByWriter_ = true;
    }
    copy(writer_.handle());
}

void BackgroundUpkeep::afterWrite() {
    bool copyOwnLog = false;
    {
        std::unique_lock lock(mutex_);
        lastCopyByWriter_ = false;
        // A write larger than the log's mark (a restore, a rebuild) copies its own log before it
        // returns, as it did when SQLite copied at commit: copied in the background, a gigabyte
        // written into the file and synced behind the next sale's back made that sale wait for the
        // disk for seconds.
        if (logPages_ - logBeforeWrite_ > pace_.restartAtPages) {
            changed_.wait(lock, [&] { return !stepping_; });
            lastCopyByWriter_ = copyOwnLog = true;
        }
    }
    if (copyOwnLog) {
        copy(writer_.handle());
        std::lock_guard lock(mutex_);
        lastCopyByWriter_ = false;
    }
    changed_.notify_all();
}

std::vector<std::string> BackgroundUpkeep::searchIndexes() {
    Statement names(db_.handle(),
                    "SELECT name FROM sqlite_schema WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%fts5(%'"
                    " ORDER BY name");
    std::vector<std::string> indexes;
    while (names.step()) indexes.push_back(names.text(0));
    return indexes;
}

BackgroundUpkeep::Step BackgroundUpkeep::mergeStep() {
    for (const auto& index : searchIndexes()) {
        if (!indexesMergedHere_.contains(index)) {
            // Merged here from now on, in short steps, rather than in the commits of the shop.
            if (!indexCommand(db_.handle(), index, "automerge", "0")) return Step::Busy;
            indexesMergedHere_.insert(index);
        }
        const auto before = sqlite3_total_changes64(db_.handle());
        if (!indexCommand(db_.handle(), index, "merge", std::to_string(pace_.mergeStepPages))) return Step::Busy;
        // A step with nothing to merge writes nothing.
        if (sqlite3_total_changes64(db_.handle()) - before >= 2) {
            std::lock_guard lock(mutex_);
            ++counts_.mergeSteps;
            return Step::Merged;
        }
    }
    return Step::NothingLeft;
}

UpkeepCounts BackgroundUpkeep::counts() {
    std::lock_guard lock(mutex_);
    return counts_;
}

}  // namespace koralis
