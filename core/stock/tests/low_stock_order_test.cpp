// "Remplir par stock bas": the purchase order's lines for the low-stock products the stock
// search finds, each ordered up to a stock of 10.
#include "core/stock/low_stock_order.h"
#include "core/stock/tests/stock_fixture.h"

namespace koralis::testing {
namespace {

class LowStockOrder : public StockShop {
protected:
    std::int64_t addProduct(nlohmann::json product) {
        return store().transact([&](WriteTx& tx) { return tx.insert("products", product); });
    }
    nlohmann::json lines(const std::string& search) { return run("purchase_order_low_stock", {{"search", search}}); }
};

// Catches: an order that does not top up to 10, a quantity below 1, a negative stock not counted
// as missing goods.
TEST(LowStockOrderQuantity, UpToTenAndAtLeastOne) {
    struct Case {
        double stock;
        double quantity;
    };
    for (const auto& c : {Case{3, 7}, Case{0, 10}, Case{5, 5}, Case{-2, 12}, Case{9.5, 1}, Case{12, 1}}) {
        EXPECT_EQ(lowStockOrderQuantity(c.stock), c.quantity) << c.stock;
    }
}

// Catches: a stock of exactly 5 left out, a product above 5 taken, lines not in the stock list's
// order, a missing stock or price not 0, a missing category not the default one, brand and model
// not copied.
TEST_F(LowStockOrder, TheLowStockProductsInListOrder) {
    addProduct({{"name", "Galaxy A15"}, {"category", "Téléphones portables"}, {"brand", "Samsung"}, {"model", "A155"},
                {"currentStock", 3}, {"buyPrice", 500000}});
    addProduct({{"name", "Redmi 13"}, {"currentStock", 6}, {"buyPrice", 400000}});
    addProduct({{"name", "Câble USB-C"}, {"category", "Accessoires pour téléphone"}, {"currentStock", 5}});
    addProduct({{"name", "Chargeur"}});
    addProduct({{"name", "iPhone 13"}, {"currentStock", -2}, {"buyPrice", 2000000}});

    const auto all = lines("");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], (nlohmann::json{{"productId", 1}, {"name", "Galaxy A15"}, {"category", "Téléphones portables"},
                                      {"brand", "Samsung"}, {"model", "A155"}, {"currentStock", 3}, {"quantity", 7},
                                      {"unitPrice", 500000}}));
    EXPECT_EQ(all[1]["name"], "Câble USB-C");
    EXPECT_EQ(all[1]["quantity"], 5);
    EXPECT_EQ(all[1]["unitPrice"], 0);
    EXPECT_EQ(all[2]["name"], "Chargeur");
    EXPECT_EQ(all[2]["category"], "Téléphones portables");
    EXPECT_EQ(all[2]["currentStock"], 0);
    EXPECT_EQ(all[2]["quantity"], 10);
    EXPECT_EQ(all[3]["quantity"], 12);
}

// Catches: lines taken from every product instead of the search's, or only from the rows a
// screen shows (the first hundred) instead of every match.
TEST_F(LowStockOrder, EveryProductTheSearchFinds) {
    for (int i = 0; i < 150; ++i) {
        addProduct({{"name", "Coque " + std::to_string(i)}, {"currentStock", i % 2 ? 1 : 8}});
    }
    addProduct({{"name", "Batterie"}, {"currentStock", 0}});
    EXPECT_EQ(lines("coque").size(), 75u);
    EXPECT_EQ(lines("  BATTERIE ").size(), 1u);
    EXPECT_EQ(lines("disponible en stock").size(), 0u);
}

}  // namespace
}  // namespace koralis::testing
