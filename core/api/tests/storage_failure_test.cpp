// The data file refusing a write, on the real file: a full disk, a disk error at commit, a file
// made read-only, a file moved away while the shop is open. Each answers a French message the
// user can act on, leaves the store as it was, and the shop goes on.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "core/stock/tests/stock_fixture.h"

namespace koralis::testing {
namespace {

class StorageFailure : public StockShop {
protected:
    // What a failing write answered; the test then checks that nothing of it stayed.
    CommandOutcome failedEntry(const std::string& name) {
        const auto outcome = app().invoke("enter_product", entry(name, "2"));
        EXPECT_FALSE(outcome.ok) << "the write was reported done";
        EXPECT_EQ(outcome.kind, ErrorKind::User) << outcome.error;
        return outcome;
    }
    void expectOnlyTheFirstProduct() {
        EXPECT_EQ(countRows("products"), 1);
        EXPECT_EQ(countRows("stockMovements"), 1);
    }
};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Catches: a full disk answered as an internal error, a second rollback hiding the first error,
// a half-written entry, or a store left unusable once space is back.
TEST_F(StorageFailure, FullDiskIsToldAndLosesNothing) {
    enter(entry("iPhone 15", "3"));
    const auto pages = store().db().pragmaInteger("page_count");
    store().db().exec("PRAGMA max_page_count = " + std::to_string(pages));

    const auto outcome = failedEntry(std::string(20'000, 'x'));
    EXPECT_TRUE(startsWith(outcome.error, "Espace disque insuffisant : ")) << outcome.error;
    expectOnlyTheFirstProduct();

    store().db().exec("PRAGMA max_page_count = 1073741823");
    run("enter_product", entry(std::string(20'000, 'x'), "2"));
    EXPECT_EQ(countRows("products"), 2);
}

// Catches: a commit that the disk refuses answered with SQLite's "cannot rollback - no
// transaction is active" instead of its own error, or announced as a change.
TEST_F(StorageFailure, DiskErrorAtCommitKeepsTheFirstError) {
    enter(entry("iPhone 15", "3"));
    const auto wal = std::filesystem::path(store().file().string() + "-wal");
    ASSERT_TRUE(std::filesystem::exists(wal));
    // The log grows at each commit: a file size limit at its present size makes the next commit
    // fail as on a full disk, at the very moment the pages are written.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = std::filesystem::file_size(wal);
    setrlimit(RLIMIT_FSIZE, &limited);
    announced_.clear();
    const auto outcome = app().invoke("enter_product", entry("Galaxy S24", "2"));
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.kind, ErrorKind::User) << outcome.error;
    EXPECT_TRUE(startsWith(outcome.error, "Erreur d'accès au disque : ") ||
                startsWith(outcome.error, "Espace disque insuffisant : "))
        << outcome.error;
    EXPECT_TRUE(announced_.empty()) << "a change was announced for a write that did not happen";
    expectOnlyTheFirstProduct();
    run("enter_product", entry("Galaxy S24", "2"));
    EXPECT_EQ(countRows("products"), 2);
}

// Catches: a write into a data file deleted or moved away while open reported as done (SQLite
// writes on into the unlinked file in WAL mode, and all of it is lost at closing).
TEST_F(StorageFailure, MovedDataFileIsRefused) {
    enter(entry("iPhone 15", "3"));
    const auto moved = folder_.file("ailleurs.db");
    std::filesystem::rename(store().file(), moved);
    const auto outcome = failedEntry("Galaxy S24");
    EXPECT_TRUE(startsWith(outcome.error, "Fichier de données introuvable : ")) << outcome.error;
    EXPECT_EQ(countRows("products"), 1) << "reads go on from the open file";
    std::filesystem::rename(moved, store().file());
    run("enter_product", entry("Galaxy S24", "2"));
}

// Makes `file` refuse writes to this process: its mode is enough for an ordinary user; root
// writes through modes, so the file is then marked immutable. False when neither is possible.
bool makeReadOnly(const std::filesystem::path& file) {
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    auto writable = [&] {
        const int fd = ::open(file.c_str(), O_WRONLY);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    };
    if (!writable()) return true;
    const int fd = ::open(file.c_str(), O_RDONLY);
    int flags = 0;
    if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    flags |= FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    return !writable();
}

void makeWritable(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

// Catches: a read-only data file answered as an internal error, or the shop's reads lost with
// its writes.
TEST_F(StorageFailure, ReadOnlyFileIsToldAndStillReads) {
    enter(entry("iPhone 15", "3"));
    const auto file = store().file();
    app_.reset();  // closes the file cleanly, its log folded in
    if (!makeReadOnly(file)) {
        makeWritable(file);
        GTEST_SKIP() << "this system cannot make a file read-only for this user";
    }
    try {
        app_ = std::make_unique<Application>(folder_.path());
        const auto outcome = failedEntry("Galaxy S24");
        EXPECT_TRUE(startsWith(outcome.error, "Fichier de données en lecture seule : "))
            << outcome.error;
        EXPECT_EQ(run("read_records", {{"table", "products"}}).size(), 1u);
    } catch (...) {
        makeWritable(file);
        throw;
    }
    app_.reset();
    makeWritable(file);
}

}  // namespace
}  // namespace koralis::testing
