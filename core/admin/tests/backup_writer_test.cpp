// The backup document as the core writes it, against the record form the store's reads give.
#include <gtest/gtest.h>

#include "core/admin/tests/backup_fixture.h"

namespace koralis::testing {
namespace {

using nlohmann::json;

// The document as a JSON value built from the store's own reads.
json expectedDocument(Store& store) {
    json tables = json::object();
    for (const auto& table : allTables())
        tables[table.name] = store.read(ReadQuery{.table = table.name});
    return {{"appCode", "MAGASIN_KORALIS"},
            {"backupVersion", 1},
            {"exportedAt", EXPORTED_AT_TEXT},
            {"tables", tables}};
}

// Catches: the streamed writer drifting from the file writer's text (sorted members, two-space
// indentation, escapes, number forms, absent fields, dates in lists) or from the store's records.
TEST_F(BackupShop, TheDesktopFileIsTheFileWritersTextOfTheStoresRecords) {
    fillShop();
    // Values only raw SQL can leave: a text where a number belongs, an infinite number.
    store().db().exec("UPDATE sales SET totalAmount = 'à vérifier'");
    store().db().exec("UPDATE contacts SET balance = 9e999");
    const json expected = expectedDocument(store());
    EXPECT_EQ(backup(BackupLayout::SortedMembers),
              expected.dump(2, ' ', false, json::error_handler_t::strict));
    EXPECT_TRUE(expected["tables"]["contacts"][0]["balance"].is_null());
}

// Catches: the download's order (top members, tables in backup order, fields in stored order) or
// its numbers differing from what the page's JSON.stringify writes.
TEST_F(BackupShop, TheDownloadKeepsTheBuildOrderAndThePagesNumbers) {
    fillShop();
    const std::string text = backup(BackupLayout::BuildOrder);
    const auto ordered = nlohmann::ordered_json::parse(text);
    std::vector<std::string> top, tables;
    for (const auto& [name, value] : ordered.items()) top.push_back(name);
    EXPECT_EQ(top, (std::vector<std::string>{"appCode", "backupVersion", "exportedAt", "tables"}));
    for (const auto& [name, value] : ordered["tables"].items()) tables.push_back(name);
    std::vector<std::string> backupOrder;
    for (const auto& table : allTables()) backupOrder.push_back(table.name);
    EXPECT_EQ(tables, backupOrder);
    std::vector<std::string> fields;
    for (const auto& [name, value] : ordered["tables"]["products"][1].items())
        fields.push_back(name);
    EXPECT_EQ(fields, (std::vector<std::string>{"id", "name", "category", "buyPrice", "sellPrice",
                                                "currentStock", "unit", "otherUnit", "entryDate",
                                                "lastUpdated"}));

    EXPECT_EQ(json::parse(text), expectedDocument(store()));
    EXPECT_NE(text.find("\"buyPrice\": 0.00001,"), std::string::npos);
    EXPECT_NE(backup(BackupLayout::SortedMembers).find("\"buyPrice\": 1e-05,"), std::string::npos);
    EXPECT_TRUE(
        text.starts_with("{\n  \"appCode\": \"MAGASIN_KORALIS\",\n  \"backupVersion\": 1,\n"));
    EXPECT_NE(text.find("\"productProfiles\": [\n      {\n        \"id\": 1,"), std::string::npos);
}

// Catches: an empty shop written with a list member missing, or empty lists not written as [].
TEST_F(BackupShop, AnEmptyShopHasTwelveEmptyLists) {
    const json document = json::parse(backup());
    ASSERT_EQ(document["tables"].size(), 12u);
    for (const auto& [name, list] : document["tables"].items())
        EXPECT_EQ(list, json::array()) << name;
    EXPECT_NE(backup().find("\"config\": [],"), std::string::npos);
}

// Catches: the whole document gathered before it is written (it must leave in pieces).
TEST_F(BackupShop, ALargeShopLeavesInPieces) {
    store().transact([&](WriteTx& tx) {
        for (int i = 0; i < 6000; ++i) {
            tx.insert("stockMovements", {{"productId", i},
                                         {"date", "2025-03-01T00:00:00.000Z"},
                                         {"quantityAdded", 1},
                                         {"type", "IN"},
                                         {"previousStock", 0},
                                         {"newStock", 1},
                                         {"costPriceAtTime", 1000},
                                         {"comment", std::string(200, 'x')}});
        }
    });
    TextSink sink;
    const TableCounts counts = writeBackup(store(), sink, BackupLayout::SortedMembers, EXPORTED_AT);
    EXPECT_GT(sink.pieces, 1);
    EXPECT_EQ(counts[1].table, "stockMovements");
    EXPECT_EQ(counts[1].records, 6000);
    EXPECT_EQ(json::parse(sink.text)["tables"]["stockMovements"].size(), 6000u);
}

}  // namespace
}  // namespace koralis::testing
