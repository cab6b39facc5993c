// The data folder: private to its user, and refused in French when it cannot be written.
#include <gtest/gtest.h>

#include <fstream>

#include "core/api/application.h"
#include "core/store/data_folder.h"
#include "core/store/tests/temp_folder.h"

namespace koralis {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

fs::perms modeOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

constexpr fs::perms PRIVATE_FILE = fs::perms::owner_read | fs::perms::owner_write;

// Catches: koralis.db and its -wal and -shm created 0644 (SQLite copies the database file's mode),
// and an existing folder and files left readable by every user of the machine.
TEST(DataFolder, TheShopsDataIsPrivateToItsUser) {
    for (const bool existing : {false, true}) {
        TempFolder parent;
        const auto dir = parent.path() / "koralis";
        if (existing) {
            fs::create_directories(dir);
            fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
            for (const char* name : {"koralis.db", "koralis.db-wal", "koralis.lock"}) {
                std::ofstream(dir / name).flush();
                fs::permissions(dir / name, PRIVATE_FILE | fs::perms::group_read | fs::perms::others_read);
            }
        }
        ensureDataDir(dir);
        DataFolderLock lock(dir);
        Application app(dir);
        ASSERT_TRUE(app.invoke("add_contact", {{"name", "Rakoto"}, {"type", "CLIENT"}}).ok);

        EXPECT_EQ(modeOf(dir), fs::perms::owner_all) << existing;
        for (const char* name : {"koralis.db", "koralis.db-wal", "koralis.db-shm", "koralis.lock"}) {
            ASSERT_TRUE(fs::exists(dir / name)) << name;
            EXPECT_EQ(modeOf(dir / name), PRIVATE_FILE) << name << (existing ? " (existing folder)" : "");
        }
    }
}

// Catches: a folder that cannot be written refused with the system's English text, or with no
// folder named.
TEST(DataFolder, AFolderThatCannotBeWrittenIsRefusedInFrench) {
    TempFolder parent;
    const auto file = parent.file("un-fichier");
    std::ofstream(file) << "pas un dossier";
    for (const auto& dir : {file, file / "donnees"}) {
        try {
            ensureDataDir(dir);
            FAIL() << dir;
        } catch (const UserError& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind("ZUZORIZ KORALIS ne peut pas écrire dans son dossier de données (" + dir.string() + ")", 0), 0u)
                << text;
            EXPECT_NE(text.find("ce chemin n'est pas un dossier"), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace koralis
