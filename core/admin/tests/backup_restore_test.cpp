// Restoring backup documents: what is refused, what each table's rules make of odd records, and
// that a refused or failed restore leaves the shop exactly as it was.
#include <gtest/gtest.h>

#include "core/admin/tests/backup_fixture.h"
#include "core/store/tests/search_exactness.h"

namespace koralis::testing {
namespace {

using nlohmann::json;

// Catches: a restore that loses or changes data, or a download the desktop restores otherwise;
// search tables set aside for the restore and not built again exactly from the records.
TEST_F(BackupShop, BothLayoutsRestoreToTheSameShop) {
    fillShop();
    const std::string original = backup();
    for (const auto layout : {BackupLayout::SortedMembers, BackupLayout::BuildOrder}) {
        ShopWithBackups other;
        const TableCounts restored = other.restore(backup(layout));
        EXPECT_EQ(other.backup(), original);
        expectSearchTablesExact(other.store(), "a restore");
        EXPECT_EQ(restored[0].table, "products");
        EXPECT_EQ(restored[0].records, 2);
    }
}

// Catches: a refusal that is not the check's text, or a refused document that touched the shop.
TEST_F(BackupShop, DocumentsThatAreNotBackupsAreRefusedAndChangeNothing) {
    struct Case {
        std::string text;
        std::string refusal;  // the start of the text the user reads
    };
    const std::string notABackup(NOT_A_BACKUP_TEXT);
    const std::string unreadable = "Fichier de sauvegarde illisible : ";
    const std::vector<Case> cases = {
        {R"({"appCode": "MAGASIN_KORALIS", "backupVersion": 1, "tables": {"products": [)",
         unreadable},
        {"", unreadable + "le fichier est vide"},
        {"{\"appCode\": \"MAGASIN_KORALIS\"} ]", unreadable},
        {"{\"appCode\": \"MAGASIN_KORALIS\"} {}", unreadable},
        {"{\"appCode\": \"MAGASIN_KORALIS\", \"x\": \"caf\xE9\"}",
         unreadable + "le texte n’est pas en UTF-8 valide"},
        {document(json::object(), "AUTRE_APPLICATION"), notABackup},
        {document(json::object(), 12), notABackup},
        {R"({"appCode": "MAGASIN_KORALIS", "backupVersion": "1", "tables": {}})", notABackup},
        {R"({"appCode": "MAGASIN_KORALIS", "backupVersion": 2, "tables": {}})", notABackup},
        {R"({"appCode": "MAGASIN_KORALIS", "backupVersion": 1})", notABackup},
        {R"({"appCode": "MAGASIN_KORALIS", "backupVersion": 1, "tables": null})", notABackup},
        {R"({"appCode": "MAGASIN_KORALIS", "backupVersion": 1, "tables": false})", notABackup},
        {R"({"appCode": "MAGASIN_KORALIS", "backupVersion": 1, "tables": 0})", notABackup},
        {R"({"appCode": "MAGASIN_KORALIS", "backupVersion": 1, "tables": ""})", notABackup},
        {R"([{"appCode": "MAGASIN_KORALIS", "backupVersion": 1, "tables": {}}])", notABackup},
        {document({{"products", json::array({{{"id", "abc"}, {"name", "Coque"}}})}}),
         "Restauration impossible : un enregistrement de la table « products » a un identifiant "
         "qui n’est pas"},
        {document({{"sales", json::array({{{"id", 2.5}}})}}), "Restauration impossible"},
        {R"({"appCode": "MAGASIN_KORALIS", "backupVersion": 1,
             "tables": {"products": [{"id": 1, "name": "A"}], "sales": [{"id": 1,}]}})",
         unreadable},
        // Nested 100,000 levels deep: refused by the reader, never a crash of the stack (a field
        // no table has is dropped unread, however deep).
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":)" + std::string(100'000, '[') +
             std::string(100'000, ']') + "}",
         unreadable},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{"products":[{"id":1,"name":)" +
             std::string(100'000, '[') + std::string(100'000, ']') + "}]}}",
         unreadable},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{"productProfiles":[{"id":1,"characteristics":)" +
             std::string(100'000, '[') + std::string(100'000, ']') + "}]}}",
         unreadable},
    };
    fillShop();
    const std::string before = backup();
    for (const auto& c : cases) {
        EXPECT_TRUE(refusal(c.text).starts_with(c.refusal)) << c.text << "\n→ " << refusal(c.text);
        EXPECT_EQ(backup(), before) << c.text;
    }
    EXPECT_EQ(announced_.size(), 1u);  // fillShop's write alone
}

// Catches: old or hand-made backups not put right as every restore must (legacy code, missing
// tables, duplicates, old units, debts without status, dates as numbers, sheets without name,
// tables this version does not know).
TEST_F(BackupShop, OddRecordsAreNormalisedAsTheyAreRestored) {
    const json tables = json::parse(R"({
      "products": [
        {"id": 3, "name": "Ancien", "buyPrice": 1},
        {"id": 5, "name": "Sachet de vis", "buyPrice": -5, "sellPrice": "2 000", "currentStock": "12",
         "unit": "SACHET", "warrantyMonths": -3, "entryDate": 1734167107123, "lastUpdated": "hier soir"},
        {"id": 3, "name": "Coque", "unit": "BAORITRA", "category": "", "warrantyMonths": null},
        "pas un objet",
        {"name": "Sans identifiant", "unit": ""}
      ],
      "credits": [
        {"id": 1, "contactId": 1, "amount": 200, "status": "EN_COURS", "date": "2025-03-05T00:00:00.000Z",
         "paymentHistory": [{"amount": 50, "paymentDate": "2025-03-06T00:00:00.000Z", "reason": 42}]},
        {"id": 2, "contactId": 1, "amount": 0, "status": "?", "paymentHistory": "aucun"},
        {"id": 3, "contactId": 1, "amount": -10, "originalAmount": null, "remainingAmount": 7, "status": "PARTIAL"}
      ],
      "stockMovements": [{"id": 1, "productId": 5, "quantityAdded": "-2", "previousStock": -1, "newStock": "x",
                          "costPriceAtTime": null, "sellPriceAtTime": -4, "type": "OUT"}],
      "sales": [{"id": 1, "isSpecialCustomerProfit": null, "isCredit": true}, {"id": 2}],
      "manualInventories": [{"id": 1, "theoreticalQty": "10", "physicalQty": 7}, {"id": 2, "productName": "Vis",
                             "theoreticalQty": 1, "physicalQty": 2, "difference": 9}],
      "productProfiles": [{"id": 1, "characteristics": {"label": "x"}, "imageSizeBytes": -1}],
      "personnel": [{"id": 1, "firstName": "Hery", "lastName": "Rakoto", "createdAt": "le 3 mars"}],
      "suppliers": [{"id": 1, "name": "Table inconnue"}]
    })");
    const TableCounts restored = restore(document(tables, "ORVANE_LUMIS"));
    EXPECT_EQ(restored[0].records, 3);  // two products with id 3 make one; the text is skipped

    const json products = records("products");
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0]["id"], 3);
    EXPECT_EQ(products[0]["name"], "Coque");
    EXPECT_EQ(products[0]["unit"], "PIECE");
    EXPECT_EQ(products[0]["category"], "Téléphone haut de gamme");
    EXPECT_FALSE(products[0].contains("warrantyMonths"));
    EXPECT_EQ(products[0]["buyPrice"], 0);
    const json& sachet = products[1];
    EXPECT_EQ(sachet["buyPrice"], 0);
    EXPECT_EQ(sachet["unit"], "LOT");
    EXPECT_EQ(sachet["sellPrice"], 0);  // "2 000" is not a number
    EXPECT_EQ(sachet["currentStock"], 12);
    EXPECT_EQ(sachet["warrantyMonths"], 0);
    EXPECT_EQ(sachet["entryDate"], "2024-12-14T09:05:07.123Z");
    EXPECT_EQ(sachet["lastUpdated"], "hier soir");
    EXPECT_EQ(products[2]["id"], 6);  // a record without id takes the next one
    EXPECT_EQ(products[2]["unit"], "PIECE");

    const json credits = records("credits");
    EXPECT_EQ(credits[0]["remainingAmount"], 200);
    EXPECT_EQ(credits[0]["originalAmount"], 200);
    EXPECT_EQ(credits[0]["status"], "PENDING");
    EXPECT_EQ(credits[0]["paymentHistory"],
              json::parse(R"([{"amount": 50, "paymentDate": "2025-03-06T00:00:00.000Z"}])"));
    EXPECT_EQ(credits[1]["status"], "PAID");
    EXPECT_EQ(credits[1]["paymentHistory"], json::array());
    EXPECT_EQ(credits[2]["amount"], 0);
    EXPECT_EQ(credits[2]["originalAmount"], 0);
    EXPECT_EQ(credits[2]["remainingAmount"], 7);
    EXPECT_EQ(credits[2]["status"], "PARTIAL");

    const json movement = records("stockMovements")[0];
    EXPECT_EQ(movement["quantityAdded"], -2);
    EXPECT_EQ(movement["previousStock"], 0);
    EXPECT_EQ(movement["newStock"], 0);
    EXPECT_EQ(movement["costPriceAtTime"], 0);
    EXPECT_EQ(movement["sellPriceAtTime"], 0);

    const json sales = records("sales");
    EXPECT_EQ(sales[0]["isSpecialCustomerProfit"], false);
    EXPECT_EQ(sales[0]["isCredit"], true);
    EXPECT_EQ(sales[1]["isSpecialCustomerProfit"], false);

    const json counts = records("manualInventories");
    EXPECT_EQ(counts[0]["difference"], -3);
    EXPECT_EQ(counts[0]["theoreticalQty"], 10);
    EXPECT_EQ(counts[0]["productName"], "Produit inventaire manuel");
    EXPECT_EQ(counts[1]["difference"], 9);

    const json sheet = records("productProfiles")[0];
    EXPECT_EQ(sheet["productName"], "Fiche produit koralis");
    EXPECT_EQ(sheet["category"], "Téléphone haut de gamme");
    EXPECT_EQ(sheet["characteristics"], json::array());
    EXPECT_EQ(sheet["imageSizeBytes"], 0);
    EXPECT_TRUE(parseInstant(sheet["createdAt"].get<std::string>()));
    EXPECT_EQ(records("personnel")[0]["createdAt"], "le 3 mars");

    for (const char* empty :
         {"contacts", "saleItems", "financialTransactions", "shifts", "config"}) {
        EXPECT_EQ(store().count(empty), 0) << empty;
    }
}

// Catches: a restore that leaves the old content beside the new, or keeps a table the document
// does not give.
TEST_F(BackupShop, EveryTableIsReplacedEvenWhenTheDocumentLacksIt) {
    fillShop();
    restore(document(
        {{"contacts",
          json::array({{{"id", 9}, {"name", "Rabe"}, {"type", "CLIENT"}, {"balance", 0}}})}}));
    EXPECT_EQ(records("contacts"),
              json::parse(R"([{"id": 9, "name": "Rabe", "type": "CLIENT", "balance": 0}])"));
    for (const auto& table : allTables()) {
        if (table.name != "contacts") {
            EXPECT_EQ(store().count(table.name), 0) << table.name;
        }
    }
    ASSERT_FALSE(announced_.empty());
    EXPECT_EQ(announced_.back().size(), 12u);  // every screen re-reads
}

// Catches: a restore that fails half-way and leaves the shop, or its search tables, half replaced.
TEST_F(BackupShop, AWriteFailureHalfWayLeavesTheShopAsItWas) {
    fillShop();
    const std::string before = backup();
    ShopWithBackups source;
    source.fillShop();
    source.insert(
        "credits",
        {{"contactId", 1}, {"type", "CREDIT_CLIENT"}, {"amount", 10}, {"status", "PENDING"}});
    const std::string other = source.backup();
    // The disk fills while the debts are written: products, movements, contacts and sales are
    // already replaced by then.
    store().db().exec(
        "CREATE TEMP TRIGGER full_disk BEFORE INSERT ON credits "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    const auto announcedBefore = announced_.size();
    EXPECT_THROW(restore(other), DatabaseError);
    EXPECT_EQ(backup(), before);
    expectSearchTablesExact(store(), "a restore that failed half-way");
    EXPECT_EQ(announced_.size(), announcedBefore);
}

// Catches: ids given again after a restore (an invoice number used twice).
TEST_F(BackupShop, NewIdsAfterARestoreAreAboveEveryEarlierOne) {
    struct Case {
        std::vector<int> fileSaleIds;
        std::int64_t nextSaleId;
    };
    const Case cases[] = {{{3, 7}, 31}, {{3, 70}, 71}, {{}, 31}};
    for (const auto& c : cases) {
        ShopWithBackups shop;
        for (int i = 0; i < 30; ++i) shop.insert("sales", {{"paymentMethod", "ESPECE"}});
        json sales = json::array();
        for (int id : c.fileSaleIds) sales.push_back({{"id", id}, {"paymentMethod", "ESPECE"}});
        shop.restore(document({{"sales", sales}}));
        EXPECT_EQ(shop.insert("sales", {{"paymentMethod", "ESPECE"}}), c.nextSaleId);
    }
}

// Catches: a limit on nesting that refuses what the bridge itself accepts (64 levels in all), or
// a check before the restore question that reads a deep value with the process's stack.
TEST_F(BackupShop, ValuesAreNestedAsDeepAsTheBridgeAcceptsAndNoDeeper) {
    const std::string deepest = std::string(60, '[') + std::string(60, ']');
    restore(R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{"productProfiles":[{"id":1,"characteristics":[)" +
            deepest.substr(1, 118) + "]}]}}");
    EXPECT_EQ(records("productProfiles")[0]["characteristics"].dump(), deepest);
    EXPECT_NO_THROW(checkBackup(readBackupHead(BackupDocument::fromText(backup()))));
    const std::string tooDeep = R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{"products":[{"id":1,"x":)" +
                                std::string(100'000, '[') + std::string(100'000, ']') + "}]}}";
    EXPECT_THROW(checkBackup(readBackupHead(BackupDocument::fromText(tooDeep))), UserError);
}

// Catches: a record without id given an id that a later record of the list claims: the later
// record replaces it, as the last record with an id wins.
TEST_F(BackupShop, ALaterRecordReplacesOneThatWasGivenItsId) {
    restore(document(
        {{"contacts", json::parse(R"([{"name": "Sans id"}, {"id": 1, "name": "Avec id"}])")}}));
    EXPECT_EQ(records("contacts"), json::parse(R"([{"id": 1, "name": "Avec id"}])"));
}

// Catches: a byte-order mark read as text, or skipped where the desktop must refuse it.
TEST_F(BackupShop, AByteOrderMarkIsReadOnlyWhenSkipped) {
    const std::string text =
        "\xEF\xBB\xBF" + document({{"contacts", json::array({{{"id", 1}, {"name", "A"}}})}});
    EXPECT_THROW(restoreBackup(store(), BackupDocument::fromText(text)), UserError);
    BackupDocument skipped = BackupDocument::fromText(text);
    skipped.skipByteOrderMark();
    restoreBackup(store(), skipped);
    EXPECT_EQ(store().count("contacts"), 1);
}

// Catches: the restore question showing a date the check did not keep, or a missing one left
// empty, and counts that are not the lists' lengths.
TEST(BackupCheck, AnswersTheExportDateAndTheListLengths) {
    struct Case {
        std::string exportedAt;  // the member's JSON, or empty for none
        bool kept;
    };
    const Case cases[] = {{R"("2025-12-14T09:05:07.123Z")", true},
                          {R"("pas une date")", true},
                          {"1765703107123", true},
                          {R"("")", false},
                          {"null", false},
                          {"", false}};
    for (const auto& c : cases) {
        const std::string text =
            R"({"appCode":"MAGASIN_KORALIS","backupVersion":1.0,)" +
            (c.exportedAt.empty() ? "" : R"("exportedAt":)" + c.exportedAt + ",") +
            R"("tables":{"sales":[{},{},3],"shifts":{"id":1},"x":[1]}})";
        const BackupSummary summary = checkBackup(readBackupHead(BackupDocument::fromText(text)));
        if (c.kept) {
            EXPECT_EQ(summary.exportedAt, json::parse(c.exportedAt));
        } else {
            EXPECT_TRUE(parseInstant(summary.exportedAt.get<std::string>())) << summary.exportedAt;
        }
        EXPECT_EQ(countsJson(summary.records)["sales"], 3);
        EXPECT_EQ(countsJson(summary.records)["shifts"], 0);
        EXPECT_EQ(countsJson(summary.records).size(), 12u);
    }
}

// Catches: a restore that reports nothing while it works, a share that goes back, one report per
// record (thousands of page updates), or a last report short of the whole.
TEST_F(BackupShop, ARestoreReportsItsProgressUpToTheWhole) {
    json contacts = json::array();
    for (int i = 1; i <= 5000; ++i) contacts.push_back({{"id", i}, {"name", "Client " + std::to_string(i)}});
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    restoreBackup(store(), BackupDocument::fromText(document({{"contacts", contacts}})), {},
                  [&](std::int64_t done, std::int64_t total) { reports.emplace_back(done, total); });
    ASSERT_GE(reports.size(), 10u);
    EXPECT_LE(reports.size(), 120u);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GT(reports[i].first, reports[i - 1].first);
        EXPECT_EQ(reports[i].second, reports[0].second);
    }
    EXPECT_EQ(reports.back().first, reports.back().second);
    EXPECT_EQ(store().count("contacts"), 5000);
}

// Catches: an index of the records set aside for the restore and not made again (every list that
// reads it then scans its table), or made again otherwise than it was.
TEST_F(BackupShop, ARestoreLeavesEveryTableAndIndexAsItWas) {
    fillShop();
    const auto schema = [&] {
        std::vector<std::string> objects;
        Statement rows(store().db().handle(),
                       "SELECT type || ' ' || name || ': ' || coalesce(sql, '') FROM sqlite_master ORDER BY type, name");
        while (rows.step()) objects.emplace_back(rows.text(0));
        return objects;
    };
    const std::vector<std::string> before = schema();
    ASSERT_GT(std::count_if(before.begin(), before.end(), [](const std::string& o) { return o.starts_with("index "); }), 10);
    restore(backup());
    EXPECT_EQ(schema(), before);
}

}  // namespace
}  // namespace koralis::testing
