// The store's promises to the rules above it: sequences, absent fields, transactions that are all
// or nothing, change notices only after a commit, and reads through the indexes.
#include <gtest/gtest.h>

#include "core/api/errors.h"
#include "core/store/read_snapshot.h"
#include "core/store/sql_functions.h"
#include "core/store/store.h"
#include "core/store/tests/temp_folder.h"

namespace koralis {
namespace {

using nlohmann::json;
using testing::TempFolder;

class StoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    Store store{folder.file("koralis.db")};

    std::int64_t addContact(const std::string& name) {
        return store.transact([&](WriteTx& tx) {
            return tx.insert("contacts", {{"name", name}, {"type", "CLIENT"}, {"balance", 0}});
        });
    }
};

TEST_F(StoreTest, SequencesAreNeverReused) {
    EXPECT_EQ(addContact("A"), 1);
    EXPECT_EQ(addContact("B"), 2);
    store.transact([](WriteTx& tx) { tx.remove("contacts", 2); });
    EXPECT_EQ(addContact("C"), 3) << "a deleted id came back";

    // Clearing and refilling with ids up to 40 moves the sequence past 40.
    store.transact([](WriteTx& tx) {
        tx.clear("contacts");
        tx.putMany("contacts", json::array({{{"id", 7}, {"name", "x"}, {"type", "CLIENT"}},
                                            {{"id", 40}, {"name", "y"}, {"type", "CLIENT"}}}));
    });
    EXPECT_EQ(addContact("D"), 41);

    // Clearing keeps the sequence; only erasing everything restarts it.
    store.transact([](WriteTx& tx) { tx.clear("contacts"); });
    EXPECT_EQ(addContact("E"), 42);
    store.transact([](WriteTx& tx) { tx.eraseEverything(); });
    EXPECT_EQ(addContact("F"), 1);
    for (const auto& table : allTables()) {
        if (table.name == "contacts") continue;
        EXPECT_EQ(store.count(table.name), 0) << table.name;
    }
}

TEST_F(StoreTest, AbsentFieldsStayAbsentAndNullRemovesThem) {
    const auto id = store.transact([](WriteTx& tx) {
        return tx.insert("sales", {{"date", "2025-12-14T09:05:07.123Z"},
                                   {"totalAmount", 1500},
                                   {"totalProfit", 200},
                                   {"paymentMethod", "ESPECE"},
                                   {"isCredit", false},
                                   {"shiftId", 1}});
    });
    const json sale = store.get("sales", id).value();
    // A sale without customer has neither customerId nor any walk-in field.
    for (const auto* field : {"customerId", "walkInCustomerName", "walkInCustomerPhone",
                              "walkInCustomerAddress", "paymentRef", "paymentDate"}) {
        EXPECT_FALSE(sale.contains(field)) << field;
    }
    EXPECT_EQ(sale["date"], "2025-12-14T09:05:07.123Z");
    EXPECT_EQ(sale["isCredit"], false);
    EXPECT_EQ(sale["totalAmount"].dump(), "1500") << "whole numbers are written without a point";

    const auto productId = store.transact([](WriteTx& tx) {
        Product product;
        product.name = "iPhone 15";
        product.brand = "Apple";
        product.buyPrice = 1500000.5;
        return tx.insert(product);
    });
    store.transact([&](WriteTx& tx) { tx.update("products", productId, {{"brand", nullptr}}); });
    const auto product = store.get<Product>(productId).value();
    EXPECT_FALSE(product.brand) << "updating with an absent brand must remove it";
    EXPECT_EQ(product.name, "iPhone 15");
    EXPECT_DOUBLE_EQ(product.buyPrice, 1500000.5);
}

TEST_F(StoreTest, AFailingBlockLeavesNothingAndTellsNobody) {
    std::vector<std::vector<std::string>> notices;
    store.addListener([&](const std::vector<std::string>& tables) { notices.push_back(tables); });

    EXPECT_THROW(store.transact([](WriteTx& tx) {
        tx.insert("products", {{"name", "A"}});
        tx.insert("stockMovements", {{"productId", 1}, {"type", "IN"}});
        throw UserError("Stock insuffisant");
    }),
                 UserError);
    EXPECT_EQ(store.count("products"), 0);
    EXPECT_EQ(store.count("stockMovements"), 0);
    EXPECT_TRUE(notices.empty()) << "a rolled-back block announced a change";

    store.transact([](WriteTx& tx) {
        tx.insert("products", {{"name", "A"}});
        tx.insert("stockMovements", {{"productId", 1}, {"type", "IN"}});
        // A block inside a block joins it: one commit, one notice.
        tx.store().transact([](WriteTx& inner) { inner.insert("contacts", {{"name", "C"}}); });
    });
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], (std::vector<std::string>{"contacts", "products", "stockMovements"}));

    // After a rollback the store is usable again.
    EXPECT_EQ(addContact("D"), 2);
}

TEST_F(StoreTest, NoticeComesAfterTheCommitIsVisible) {
    std::int64_t seenByListener = -1;
    store.addListener([&](const std::vector<std::string>&) {
        seenByListener = store.count("contacts");
    });
    addContact("A");
    EXPECT_EQ(seenByListener, 1);
}

TEST_F(StoreTest, ReadsThroughIndexes) {
    store.transact([](WriteTx& tx) {
        const char* dates[] = {"2025-05-30T00:00:00.000Z", "2025-05-23T00:00:00.000Z",
                               "2025-05-30T00:00:00.000Z"};
        for (int i = 0; i < 3; ++i) {
            tx.insert("stockMovements", {{"productId", i % 2 + 1}, {"date", dates[i]}, {"type", "IN"}});
        }
        tx.insert("stockMovements", {{"productId", 3}, {"type", "IN"}});  // no date
    });
    auto ids = [](const json& records) {
        std::vector<std::int64_t> out;
        for (const auto& r : records) out.push_back(r["id"].get<std::int64_t>());
        return out;
    };
    // Newest first, equal dates by id descending; a record without date is not in the index.
    EXPECT_EQ(ids(store.read({.table = "stockMovements", .index = "date", .descending = true})),
              (std::vector<std::int64_t>{3, 1, 2}));
    EXPECT_EQ(ids(store.read({.table = "stockMovements", .index = "productId", .equals = 1})),
              (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(ids(store.read({.table = "stockMovements",
                              .index = "productId",
                              .anyOf = std::vector<json>{2, 3}})),
              (std::vector<std::int64_t>{2, 4}));
    EXPECT_EQ(ids(store.read({.table = "stockMovements", .descending = true, .limit = 2})),
              (std::vector<std::int64_t>{4, 3}));
    EXPECT_EQ(ids(store.read({.table = "stockMovements",
                              .index = "date",
                              .equals = "2025-05-23T00:00:00.000Z"})),
              (std::vector<std::int64_t>{2}));
    EXPECT_FALSE(store.get("stockMovements", 99));

    // Only declared indexes can be read through: names never reach the SQL unchecked.
    EXPECT_THROW(store.read({.table = "stockMovements", .index = "comment"}), ArgumentError);
    EXPECT_THROW(store.read({.table = "products; DROP TABLE sales"}), ArgumentError);
}

TEST_F(StoreTest, ListsKeepTheirDatesAsInstants) {
    const json history = json::array({{{"amount", 5000},
                                       {"paymentDate", "2025-12-14T09:05:07.123Z"},
                                       {"reason", "Acompte"}}});
    const auto id = store.transact([&](WriteTx& tx) {
        return tx.insert("credits", {{"contactId", 1}, {"paymentHistory", history}});
    });
    EXPECT_EQ(store.get("credits", id).value()["paymentHistory"], history);
    Statement raw(store.db().handle(), "SELECT paymentHistory FROM credits");
    ASSERT_TRUE(raw.step());
    EXPECT_NE(raw.text(0).find("1765703107123"), std::string::npos) << raw.text(0);
}

TEST_F(StoreTest, UnreadableDateTextIsKeptAsText) {
    // A restored record may carry a date text that is not a date: it stays as it came.
    const auto id = store.transact([](WriteTx& tx) {
        return tx.insert("shifts", {{"openDate", "hier"}, {"status", "OUVERT"}});
    });
    EXPECT_EQ(store.get("shifts", id).value()["openDate"], "hier");
}

// Catches: a number far outside the dates converted to milliseconds anyway (an overflow that
// make test-asan stops on) or shown as a date of year -292275055.
TEST_F(StoreTest, NumbersOutsideTheDatesStayNumbers) {
    const auto id = store.transact([](WriteTx& tx) {
        tx.insert("shifts", {{"openDate", std::int64_t{9'000'000'000'000'000'000}}, {"status", "FERME"}});
        return tx.insert("shifts", {{"openDate", 1e300}, {"status", "FERME"}});
    });
    EXPECT_EQ(store.get("shifts", id).value()["openDate"], 1e300);
    EXPECT_EQ(store.get("shifts", id - 1).value()["openDate"], std::int64_t{9'000'000'000'000'000'000});
    for (const auto& shift : store.all<Shift>()) {
        EXPECT_EQ(shift.openDate, Instant{}) << "a number outside the dates read as a date";
    }
    EXPECT_EQ(formatDateTime(json(1e300)), "-");
}

// Catches: a list's reads that see a write landing between them (rows from one state of the
// file, records from another), and a snapshot taken inside a write that ends the write with it.
TEST_F(StoreTest, AReadSnapshotSeesOneStateAndLeavesAWriteAroundItAlone) {
    addContact("Rabe");
    const auto contacts = [&] {
        Statement count(store.db().handle(), "SELECT count(*) FROM contacts");
        count.step();
        return count.integer(0);
    };
    Database elsewhere(folder.file("koralis.db"));
    registerShopSqlFunctions(elsewhere.handle());  // the search tables' triggers use them
    {
        const ReadSnapshot snapshot(store.db());
        EXPECT_EQ(contacts(), 1);
        elsewhere.exec("INSERT INTO contacts (name, type, balance) VALUES ('Rasoa', 'CLIENT', 0)");
        EXPECT_EQ(contacts(), 1) << "a write from elsewhere showed inside the snapshot";
    }
    EXPECT_EQ(contacts(), 2);

    store.transact([&](WriteTx& tx) {
        tx.insert("contacts", {{"name", "Rakoto"}, {"type", "CLIENT"}, {"balance", 0}});
        const ReadSnapshot snapshot(store.db());
        EXPECT_EQ(contacts(), 3);
    });
    EXPECT_EQ(contacts(), 3) << "the snapshot's end undid the write it was taken in";
}

}  // namespace
}  // namespace koralis
