// The inventory screen's rows: which products and manual counts a search finds, their order and
// the automatic inventory's totals.
#include "core/common/tests/vector_cases.h"
#include "core/stock/inventory.h"
#include "core/stock/tests/inventory_fixture.h"

namespace koralis::testing {
namespace {

class Inventory : public InventoryShop {
  protected:
    std::vector<std::string> names(const std::string& search) {
        std::vector<std::string> found;
        for (const auto& p : inventoryProducts(store(), search)) found.push_back(p.name);
        return found;
    }

    std::vector<std::string> countedNames(const std::string& search) {
        std::vector<std::string> found;
        for (const auto& line : manualInventoryLines(store(), search)) {
            found.push_back(line.productName);
        }
        return found;
    }
};

struct SearchCase {
    const char* search;
    std::vector<std::string> found;
    const char* fault;
};

// Catches: a field left out of the search text, a search that is case-sensitive or untrimmed,
// fields joined without a space (a query across two fields), or texts the screen does not show
// (prices, stock) searched.
TEST_F(Inventory, ProductSearch) {
    addProduct("iPhone 15 Pro", "Téléphones portables", 2, 4000000, 4800000, "Apple", "A2848",
               "356789012345678");
    addProduct("Câble USB-C", "Accessoires pour téléphone", 10, 5000, 12000);
    addProduct("ThinkPad T14", "Ordinateurs", 1, 2500000, 3100000, "Lenovo");
    const std::vector<SearchCase> cases = {
        {"", {"Câble USB-C", "ThinkPad T14", "iPhone 15 Pro"}, "an empty search hides rows"},
        {"   ", {"Câble USB-C", "ThinkPad T14", "iPhone 15 Pro"}, "the search is not trimmed"},
        {"9012345", {"iPhone 15 Pro"}, "the serial number is not searched"},
        {"IPHONE", {"iPhone 15 Pro"}, "the search is case-sensitive"},
        {"apple a2848", {"iPhone 15 Pro"}, "brand and model not joined by one space"},
        {"lenovo", {"ThinkPad T14"}, "the brand is not searched"},
        {"ordinateurs", {"ThinkPad T14"}, "the category is not searched"},
        {"CÂBLE", {"Câble USB-C"}, "accented capitals are not folded"},
        {"4800000", {}, "prices are searched"},
        {"zzz", {}, "a search that matches nothing shows rows"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(c.search), c.found) << c.fault;
    }
}

// Catches: a byte-wise order (accented or lower-case names after Z), the name sorted before the
// category, a product without category not first, equal products reordered.
TEST_F(Inventory, ProductsByCategoryThenNameInFrenchOrder) {
    addProduct("Zenbook", "Ordinateurs");
    addProduct("écran 24 pouces", "Périphériques informatiques");
    addProduct("Étui", "Accessoires pour téléphone");
    addProduct("Ecouteurs", "Accessoires pour téléphone");
    addProduct("Sans famille", "");
    addProduct("Aspire", "Ordinateurs");
    const auto twin = addProduct("Aspire", "Ordinateurs");
    const auto rows = inventoryProducts(store(), "");
    std::vector<std::string> order;
    for (const auto& r : rows) order.push_back(r.name);
    EXPECT_EQ(order, (std::vector<std::string>{"Sans famille", "Ecouteurs", "Étui", "Aspire",
                                               "Aspire", "Zenbook", "écran 24 pouces"}));
    EXPECT_EQ(rows[4].id, twin);
}

// Catches: totals taken over every product instead of those found, a negative stock ignored,
// values not multiplied by the stock.
TEST_F(Inventory, TotalsOverTheProductsFound) {
    addProduct("Galaxy A15", "Téléphones portables", 3, 500000, 650000);
    addProduct("Galaxy S24", "Téléphones portables", -1, 2000000, 2600000);
    addProduct("Souris", "Périphériques informatiques", 7, 10000, 25000);
    const auto totals = inventoryTotals(inventoryProducts(store(), "galaxy"));
    EXPECT_EQ(totals.quantity, 2);
    EXPECT_EQ(totals.buyValue, 3 * 500000 - 2000000);
    EXPECT_EQ(totals.sellValue, 3 * 650000 - 2600000);
}

// Catches: counts not newest first, equal days not by the latest saved first, a count without
// a date listed, the date (as the screen writes it), the comment or the category not searched.
TEST_F(Inventory, ManualCountsNewestFirstAndSearched) {
    inTimeZone("Indian/Antananarivo", [&] {
        addCount("2025-12-01", "Redmi Note 13", "Téléphones portables", 10, 8, "Carton abîmé");
        addCount("2025-12-14", "Chargeur 25 W", std::nullopt);
        addCount("2025-12-14", "Clavier", "Périphériques informatiques");
        store().transact([](WriteTx& tx) {
            tx.insert("manualInventories", {{"productName", "Sans date"}, {"theoreticalQty", 1},
                                            {"physicalQty", 1}, {"difference", 0}});
        });
        EXPECT_EQ(countedNames(""),
                  (std::vector<std::string>{"Clavier", "Chargeur 25 W", "Redmi Note 13"}));
        EXPECT_EQ(countedNames("14/12/2025"),
                  (std::vector<std::string>{"Clavier", "Chargeur 25 W"}));
        EXPECT_EQ(countedNames("abîmé"), std::vector<std::string>{"Redmi Note 13"});
        EXPECT_EQ(countedNames(" PÉRIPHÉRIQUES "), std::vector<std::string>{"Clavier"});
        EXPECT_EQ(countedNames("sans date"), std::vector<std::string>{});
    });
}

}  // namespace
}  // namespace koralis::testing
