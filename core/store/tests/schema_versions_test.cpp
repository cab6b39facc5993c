// Opening files of every schema version: new files, upgrades of old ones, refusals.
#include <gtest/gtest.h>

#include <fstream>

#include "core/api/errors.h"
#include "core/store/database.h"
#include "core/store/schema.h"
#include "core/store/store.h"
#include "core/store/tests/temp_folder.h"

namespace koralis {
namespace {

using testing::TempFolder;

// Builds a file as an older version of the application left it.
void writeOldFile(const std::filesystem::path& file, int version, const std::string& rows) {
    Database db(file);
    db.exec(schemaSql(version));
    db.exec(rows);
    db.exec("PRAGMA application_id = " + std::to_string(APPLICATION_ID));
    // user_version is the number a Store reads to decide which upgrade steps still have to run on
    // this file.
    db.exec("PRAGMA user_version = " + std::to_string(version));
}

std::vector<std::string> indexNames(Database& db) {
    std::vector<std::string> names;
    // `sql IS NOT NULL` leaves out the automatic indexes SQLite builds for UNIQUE and PRIMARY KEY
    // constraints, whose sql is null. Only indexes made by CREATE INDEX are listed, sorted by name
    // so the result does not depend on creation order.
    Statement statement(db.handle(),
                        "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                        "ORDER BY name");
    while (statement.step()) names.push_back(statement.text(0));
    return names;
}

TEST(SchemaVersions, NewFileIsCreatedAtTheCurrentVersionWithEveryIndex) {
    TempFolder folder;
    Store store(folder.file("koralis.db"));
    EXPECT_EQ(store.schemaVersion(), SCHEMA_VERSION);
    EXPECT_EQ(store.db().pragmaInteger("application_id"), APPLICATION_ID);
    // Every table a fresh file holds starts empty; the table name is streamed so a failure says
    // which one.
    for (const auto& table : allTables()) EXPECT_EQ(store.count(table.name), 0) << table.name;

    const auto names = indexNames(store.db());
    for (const auto* expected : {"products_name", "products_category", "products_serialNumber",
                                 "products_currentStock", "sales_isSpecialCustomerProfit",
                                 "productProfiles_createdAt", "shifts_status", "credits_status",
                                 "financialTransactions_sale"}) {
        // Each expected index is checked on its own, so a failure message names the one that is
        // missing.
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
}

TEST(SchemaVersions, CommitsAreDurableInWalMode) {
    TempFolder folder;
    Store store(folder.file("koralis.db"));
    Statement mode(store.db().handle(), "PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");
    // In SQLite, synchronous 2 is FULL: in WAL mode the log is synced at every commit, so a
    // committed transaction survives a power loss.
    EXPECT_EQ(store.db().pragmaInteger("synchronous"), 2);  // FULL
}

// Catches an upgrade step that is skipped or run in the wrong order (category must be set
// before the unit rules, SACHET must end as LOT, not PIECE).
TEST(SchemaVersions, Version8ProductGetsCategoryUnitAndWarranty) {
    TempFolder folder;
    const auto file = folder.file("koralis.db");
    // The first product leaves out category and warrantyMonths, so the upgrade must fill them. The
    // second gives both, and the upgrade must keep them while mapping BAORITRA to PIECE.
    writeOldFile(file, 8,
                 "INSERT INTO products (name, unit, buyPrice, sellPrice, currentStock, entryDate,"
                 " lastUpdated) VALUES ('Chargeur', 'SACHET', 1000, 2000, 3, 0, 0);"
                 "INSERT INTO products (name, unit, category, warrantyMonths, buyPrice, sellPrice,"
                 " currentStock, entryDate, lastUpdated)"
                 " VALUES ('Coque', 'BAORITRA', 'Accessoires', 6, 1, 2, 3, 0, 0);");
    Store store(file);
    EXPECT_EQ(store.schemaVersion(), SCHEMA_VERSION);

    // Ids 1 and 2 follow the order of the inserts into the empty table.
    const auto sachet = store.get<Product>(1);
    ASSERT_TRUE(sachet);
    EXPECT_EQ(sachet->unit, "LOT");
    EXPECT_EQ(sachet->category, "Téléphone haut de gamme");
    EXPECT_EQ(sachet->warrantyMonths, 0);

    const auto baoritra = store.get<Product>(2);
    EXPECT_EQ(baoritra->unit, "PIECE");
    EXPECT_EQ(baoritra->category, "Accessoires");
    EXPECT_EQ(baoritra->warrantyMonths, 6);

    // Version 9's indexes, version 11's table and version 13's ledger index arrived.
    const auto names = indexNames(store.db());
    EXPECT_NE(std::find(names.begin(), names.end(), "products_brand"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "financialTransactions_sale"), names.end());
    // Counting productProfiles shows that the table now exists; the upgrade puts no rows in it.
    EXPECT_EQ(store.count("productProfiles"), 0);
}

TEST(SchemaVersions, Version5DebtWithoutStatusOpensPending) {
    TempFolder folder;
    const auto file = folder.file("koralis.db");
    // The first debt gives only an amount, so the upgrade derives the rest: PENDING, remaining and
    // original both 150000, and an empty history. The second debt already has these fields, and
    // they must be kept as stored.
    writeOldFile(file, 5,
                 "INSERT INTO credits (contactId, type, amount, date, description)"
                 " VALUES (1, 'CREDIT_CLIENT', 150000, 0, 'Vente à dette #1');"
                 "INSERT INTO credits (contactId, type, amount, originalAmount, remainingAmount,"
                 " status, paymentHistory, date, description) VALUES (1, 'CREDIT_CLIENT', 20,"
                 " 50, 20, 'PARTIAL', '[{\"amount\":30,\"paymentDate\":0}]', 0, 'x');"
                 "INSERT INTO sales (date, totalAmount, totalProfit, paymentMethod, isCredit,"
                 " shiftId) VALUES (0, 10, 2, 'ESPECE', 0, 1);"
                 "INSERT INTO products (name, buyPrice, sellPrice, currentStock, lastUpdated)"
                 " VALUES ('Sans date', 1, 2, 3, 1700000000000);");
    // Opening the file runs every upgrade step from version 5 up to SCHEMA_VERSION in a single
    // pass.
    Store store(file);

    const auto debt = store.get("credits", 1);
    ASSERT_TRUE(debt);
    EXPECT_EQ((*debt)["status"], "PENDING");
    EXPECT_EQ((*debt)["remainingAmount"], 150000);
    EXPECT_EQ((*debt)["originalAmount"], 150000);
    EXPECT_EQ((*debt)["paymentHistory"], nlohmann::json::array());

    const auto settled = store.get("credits", 2);
    EXPECT_EQ((*settled)["status"], "PARTIAL");
    EXPECT_EQ((*settled)["originalAmount"], 50);
    // A payment date stored as 0 milliseconds is turned into the epoch written as ISO text.
    EXPECT_EQ((*settled)["paymentHistory"][0]["paymentDate"], "1970-01-01T00:00:00.000Z");

    EXPECT_EQ(store.get("sales", 1).value()["isSpecialCustomerProfit"], false);
    // A product without entry date takes its last change as first entry (version 8).
    EXPECT_EQ(store.get("products", 1).value()["entryDate"], "2023-11-14T22:13:20.000Z");
}

TEST(SchemaVersions, NewerFileIsRefusedAndLeftUntouched) {
    TempFolder folder;
    const auto file = folder.file("koralis.db");
    // The file is first built as a valid current one. Its version is then raised by one inside a
    // scope of its own, so that connection is closed before the Store opens the file.
    writeOldFile(file, SCHEMA_VERSION, "");
    {
        Database db(file);
        db.exec("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION + 1));
    }
    // The size is taken before the attempt, so the check below shows the refusal wrote nothing to
    // the file.
    const auto before = std::filesystem::file_size(file);
    try {
        Store store(file);
        FAIL() << "a file of a newer version was opened";
    } catch (const UserError& e) {
        EXPECT_NE(std::string(e.what()).find("version plus récente"), std::string::npos);
    }
    Database db(file);
    EXPECT_EQ(db.pragmaInteger("user_version"), SCHEMA_VERSION + 1);
    EXPECT_EQ(std::filesystem::file_size(file), before);
}

TEST(SchemaVersions, ForeignAndDamagedFilesAreRefused) {
    TempFolder folder;
    const auto foreign = folder.file("other.db");
    {
        // This is a valid SQLite file with a version number, but it lacks this application's
        // tables and application_id.
        Database db(foreign);
        db.exec("CREATE TABLE notes (text TEXT); PRAGMA user_version = 3;");
    }
    EXPECT_THROW(Store{foreign}, UserError);

    const auto damaged = folder.file("damaged.db");
    {
        Store store(damaged);
        // 200 names of 500 bytes make about 100 KB of rows, spread over many pages. This is why
        // the overwrite below hits table pages while leaving the header page readable.
        store.transact([](WriteTx& tx) {
            for (int i = 0; i < 200; ++i) {
                tx.insert("contacts", {{"name", std::string(500, 'x')}, {"type", "CLIENT"}});
            }
        });
    }
    {
        // Scribble over the middle pages: the b-tree no longer holds together.
        std::fstream out(damaged, std::ios::in | std::ios::out | std::ios::binary);
        // This writes 16384 bytes from offset 12288, the fourth to seventh 4096-byte blocks of the
        // file.
        out.seekp(4096 * 3);
        const std::string garbage(4096 * 4, '\x5a');
        out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // As after a crash: the write-ahead log is still there, so the file is checked before use.
    std::ofstream(damaged.string() + "-wal").close();
    EXPECT_THROW(Store{damaged}, UserError);
}

}  // namespace
}  // namespace koralis
