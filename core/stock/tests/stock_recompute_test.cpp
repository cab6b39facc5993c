// Deleting entry lines and products, and the stock recomputed from what remains.
#include "core/stock/tests/stock_fixture.h"

namespace koralis::testing {
namespace {

using Recompute = StockShop;

struct DeletionCase {
    const char* name;
    int deleteLine;  // index among the product's movements, oldest first
    double stock;
    const char* fault;
};

// The product list shows 10 while the history keeps 4 (23 May) and 6 (30 May) apart.
TEST_F(Recompute, TwentyThirdAndThirtiethOfMay) {
    const DeletionCase cases[] = {
        {"iPhone A", 1, 4, "the later line's quantity not taken off"},
        {"iPhone B", 0, 10, "the replay not started from the next line's previous stock"},
    };
    for (const auto& c : cases) {
        const auto id = enter(entry(c.name, "4", "2025-05-23"));
        enter(entry(c.name, "6", "2025-05-30"));
        EXPECT_EQ(product(id)["currentStock"], 10);
        const auto line = movements(id)[c.deleteLine]["id"];
        const auto result = run("delete_stock_entries", {{"ids", {line}}});
        EXPECT_EQ(result["deleted"], 1);
        EXPECT_EQ(product(id)["currentStock"], c.stock) << c.fault;
        EXPECT_EQ(product(id)["lastUpdated"], movements(id)[0]["date"]) << c.fault;
    }
}

// Entries of 2 and 5, then a sale of 6 (stock 1).
TEST_F(Recompute, EntryOfGoodsAlreadySoldGoesNegative) {
    const DeletionCase cases[] = {
        {"Écouteurs A", 1, -4, "the running stock clamped at 0, or the sale ignored"},
        {"Écouteurs B", 0, 1, "the earliest entry's stock not kept"},
    };
    for (const auto& c : cases) {
        const auto id = enter(entry(c.name, "2", "2025-05-01"));
        enter(entry(c.name, "5", "2025-05-02"));
        addMovement({{"productId", id}, {"date", "2025-05-03T10:00:00.000Z"}, {"type", "OUT"},
                     {"quantityAdded", 6}, {"previousStock", 7}, {"newStock", 1},
                     {"costPriceAtTime", 1000}, {"comment", "Vente"}});
        run("delete_stock_entries", {{"ids", {movements(id)[c.deleteLine]["id"]}}});
        EXPECT_EQ(product(id)["currentStock"], c.stock) << c.fault;
    }
    // The replayed figures are written back into the remaining lines.
    const auto lines = movements(1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["previousStock"], 2);
    EXPECT_EQ(lines[1]["newStock"], -4);
}

// Catches: "ADJUST" replayed as a subtraction instead of setting its recorded stock.
TEST_F(Recompute, AdjustSetsItsRecordedStock) {
    const auto id = enter(entry("Chargeur", "4", "2025-05-01"));
    enter(entry("Chargeur", "6", "2025-05-02"));
    run("update_product", edit(id, "-3", "2025-05-03"));  // a correction to 7
    EXPECT_EQ(product(id)["currentStock"], 7);
    run("delete_stock_entries", {{"ids", {movements(id)[1]["id"]}}});
    EXPECT_EQ(product(id)["currentStock"], 7);
    EXPECT_EQ(product(id)["lastUpdated"], "2025-05-03T00:00:00.000Z");
}

// Catches: a product without movements left at its old stock.
TEST_F(Recompute, DeletingTheOnlyLineLeavesZeroDatedNow) {
    const auto id = enter(entry("Seul", "3", "2020-01-01"));
    const auto before = nowInstant();
    run("delete_stock_entries", {{"ids", {movements(id)[0]["id"]}}});
    EXPECT_EQ(product(id)["currentStock"], 0);
    const auto updated = parseInstant(product(id)["lastUpdated"].get<std::string>());
    ASSERT_TRUE(updated);
    EXPECT_GE(updated->ms, before.ms);
}

// Catches: a bulk deletion that recomputes only the first product, counts gone lines, or
// stops at an identifier deleted meanwhile.
TEST_F(Recompute, BulkDeletionRecomputesEveryProductConcerned) {
    const auto a = enter(entry("A", "1", "2025-05-01"));
    enter(entry("A", "2", "2025-05-02"));
    const auto b = enter(entry("B", "5", "2025-05-01"));
    enter(entry("B", "7", "2025-05-02"));
    const auto result = run("delete_stock_entries",
                            {{"ids", {movements(a)[1]["id"], movements(b)[1]["id"], 9999}}});
    EXPECT_EQ(result["deleted"], 2);
    EXPECT_EQ(result["recomputedProducts"], nlohmann::json({a, b}));
    EXPECT_EQ(product(a)["currentStock"], 1);
    EXPECT_EQ(product(b)["currentStock"], 5);
}

// Catches: movements of a deleted product left behind, or the sale's lines removed with it.
TEST_F(Recompute, ProductDeletionTakesAllItsMovementsButNoSale) {
    const auto id = enter(entry("Vendu", "3"));
    const auto other = enter(entry("Autre", "1"));
    addMovement({{"productId", id}, {"date", "2025-05-24T08:00:00.000Z"}, {"type", "OUT"},
                 {"quantityAdded", 1}, {"previousStock", 3}, {"newStock", 2},
                 {"costPriceAtTime", 1000}, {"comment", "Vente"}});
    app_->store().transact([&](WriteTx& tx) {
        tx.insert("saleItems", {{"saleId", 1}, {"productId", id}, {"quantity", 1},
                                {"priceAtSale", 1500}, {"costAtSale", 1000}, {"profitAtSale", 500}});
    });
    EXPECT_TRUE(run("delete_product", {{"id", id}})["deleted"].get<bool>());
    EXPECT_FALSE(productExists(id));
    EXPECT_EQ(movements(id).size(), 0u);
    EXPECT_EQ(movements(other).size(), 1u);
    EXPECT_EQ(countRows("saleItems"), 1);
    EXPECT_FALSE(run("delete_product", {{"id", id}})["deleted"].get<bool>());
}

// Catches: a failing write leaving the deletion half done (lines gone, stock not recomputed).
TEST_F(Recompute, FailedRecomputationKeepsTheLines) {
    const auto id = enter(entry("Verrou", "4", "2025-05-01"));
    enter(entry("Verrou", "6", "2025-05-02"));
    app_->store().db().exec(
        "CREATE TRIGGER refuse BEFORE UPDATE OF currentStock ON products "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto outcome =
        app_->invoke("delete_stock_entries", {{"ids", {movements(id)[1]["id"]}}});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.kind, ErrorKind::Internal);
    EXPECT_EQ(movements(id).size(), 2u);
    EXPECT_EQ(product(id)["currentStock"], 10);
}

}  // namespace
}  // namespace koralis::testing
