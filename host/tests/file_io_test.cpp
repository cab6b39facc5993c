// Whole-file writes: a file is replaced all at once or not at all.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "core/api/errors.h"
#include "host/files/file_io.h"
#include "host/tests/host_fixture.h"

namespace koralis::host::testing {
namespace {

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Makes every write past `bytes` fail, as a full disk does, for the life of the object.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// Catches: an overwrite opened with truncation, so that a write failing half way (a full disk)
// destroys the old backup and leaves a cut file.
TEST(WholeFile, AnOverwriteThatFailsHalfWayKeepsTheOldFile) {
    TempDir folder;
    const auto target = folder.file("sauvegarde.json");
    writeText(target, "l'ancienne sauvegarde");
    try {
        FileSizeLimit full(64 * 1024);
        writeWholeFile(target, std::string(1 << 20, 'x'));
        FAIL() << "the write went through";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("sauvegarde.json"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fileText(target), "l'ancienne sauvegarde");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"sauvegarde.json"});
}

// Catches: a backup written piece by piece straight into the target, so that a backup stopped
// half way (the shop's data unreadable mid-way) leaves a cut file in place of the old one.
TEST(WholeFile, APieceByPieceWriteStoppedBeforeItsEndKeepsTheOldFile) {
    TempDir folder;
    const auto target = folder.file("sauvegarde.json");
    writeText(target, "l'ancienne sauvegarde");
    {
        FileWriter file(target);
        file.write("{\"appCode\": ");
        EXPECT_EQ(fileText(target), "l'ancienne sauvegarde");
    }
    EXPECT_EQ(fileText(target), "l'ancienne sauvegarde");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"sauvegarde.json"});
    FileWriter file(target);
    file.write("{\"appCode\": ");
    file.write("\"MAGASIN_KORALIS\"}");
    file.finish();
    EXPECT_EQ(fileText(target), "{\"appCode\": \"MAGASIN_KORALIS\"}");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"sauvegarde.json"});
}

// Catches: a replaced file losing its permissions, a new file created without the usual mode, and
// saving over a link replacing the link instead of the file it points at.
TEST(WholeFile, ReplacesWholeKeepingModeAndFollowingLinks) {
    TempDir folder;
    const auto kept = folder.file("prive.json");
    writeText(kept, "un ancien contenu bien plus long");
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    writeWholeFile(kept, "court");
    EXPECT_EQ(fileText(kept), "court");
    EXPECT_EQ(std::filesystem::status(kept).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const auto fresh = folder.file("facture.pdf");
    const mode_t mask = ::umask(022);
    ::umask(mask);
    writeWholeFile(fresh, std::string("%PDF\0", 5));
    EXPECT_EQ(fileText(fresh), std::string("%PDF\0", 5));
    EXPECT_EQ(static_cast<mode_t>(std::filesystem::status(fresh).permissions() & std::filesystem::perms::all),
              0644 & ~mask);

    const auto link = folder.file("lien.json");
    std::filesystem::create_symlink(kept, link);
    writeWholeFile(link, "par le lien");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(fileText(kept), "par le lien");
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"facture.pdf", "lien.json", "prive.json"}));
}

}  // namespace
}  // namespace koralis::host::testing
