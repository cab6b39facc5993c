// The stock screen's product list: which texts find a product, the window of rows, the count of
// every match and the totals over every product.
#include "core/common/tests/vector_cases.h"
#include "core/stock/tests/stock_fixture.h"
#include "core/store/list_query.h"

namespace koralis::testing {
namespace {

class ProductList : public StockShop {
protected:
    // Three products as the store may hold them: one whole, one without category and entry date
    // (out of stock, free unit), one at exactly the low-stock threshold without any date.
    void addProducts() {
        store().transact([](WriteTx& tx) {
            tx.insert("products", {{"name", "iPhone 15 Pro Max"},
                                   {"category", "Téléphones portables"},
                                   {"brand", "Apple"},
                                   {"model", "A2894"},
                                   {"serialNumber", "356789012345678"},
                                   {"warrantyMonths", 12},
                                   {"buyPrice", 1500000},
                                   {"sellPrice", 1850000},
                                   {"currentStock", 10},
                                   {"unit", "PIECE"},
                                   {"entryDate", "2025-05-23T00:00:00.000Z"},
                                   {"lastUpdated", "2025-05-30T00:00:00.000Z"}});
            tx.insert("products", {{"name", "Câble USB-C"},
                                   {"buyPrice", 2500},
                                   {"sellPrice", 2000},
                                   {"currentStock", 0},
                                   {"unit", "autre"},
                                   {"otherUnit", "Boîte"},
                                   {"lastUpdated", "2025-06-02T00:00:00.000Z"}});
            tx.insert("products", {{"name", "Casque"},
                                   {"category", "Accessoires pour téléphone"},
                                   {"buyPrice", 10},
                                   {"sellPrice", 20},
                                   {"currentStock", 5},
                                   {"warrantyMonths", 0}});
        });
    }

    std::vector<std::string> found(const std::string& search) {
        const auto list = run("stock_products", {{"search", search}});
        std::vector<std::string> names;
        for (const auto& product : list["rows"]) names.push_back(product["name"]);
        EXPECT_EQ(list["matchCount"], names.size()) << search;
        return names;
    }
};

struct SearchCase {
    const char* search;
    std::vector<std::string> found;
    const char* fault;
};

// Catches: a piece of a product's search text missing, out of order or written differently from
// the screen's formats; a query not trimmed or not case-folded; the short-query path (one or two
// characters, no trigram) and the indexed path disagreeing.
TEST_F(ProductList, SearchPieces) {
    const std::vector<std::string> all{"iPhone 15 Pro Max", "Câble USB-C", "Casque"};
    const SearchCase cases[] = {
        {"", all, "an empty search filtering"},
        {"   ", all, "blanks not trimmed"},
        {"  IPHONE ", {"iPhone 15 Pro Max"}, "case or blanks mattering"},
        {"1.500.000", {"iPhone 15 Pro Max"}, "the price as money left out"},
        {"1500000", {"iPhone 15 Pro Max"}, "the price as a plain number left out"},
        {"2025-05-23", {"iPhone 15 Pro Max"}, "the UTC day of the entry date left out"},
        {"23/05/2025 03:00", {"iPhone 15 Pro Max"}, "the entry date not in local time"},
        {"2025-06-02", {"Câble USB-C"}, "the last change not standing in for the entry date"},
        {"rupture", {"Câble USB-C"}, "the out-of-stock words wrong"},
        {"bas", {"Casque"}, "a stock of exactly 5 not low"},
        {"disponible en stock", {"iPhone 15 Pro Max"}, "the in-stock words wrong"},
        {"boîte", {"Câble USB-C"}, "the free unit label left out"},
        {"apple a2894 356789012345678 12", {"iPhone 15 Pro Max"}, "pieces not joined by single spaces"},
        {"accessoires", {"Casque"}, "the category left out"},
        {"portables    0 -", {}, "a zero warranty written as 0"},
        {" -  10 10 ar 20 20 ar 5 ", {"Casque"}, "an absent date not written as - with an empty day"},
        {"c", {"iPhone 15 Pro Max", "Câble USB-C", "Casque"}, "one letter not found everywhere it is"},
        {"ÂB", {"Câble USB-C"}, "a short query with an accented capital not case-folded"},
        {"ca", {"Casque"}, "two letters found across an accent"},
        {"te", {"Câble USB-C", "Casque"}, "the last two characters of a text (its unit) not found"},
    };
    inTimeZone("Indian/Antananarivo", [&] {
        addProducts();
        for (const auto& c : cases) EXPECT_EQ(found(c.search), c.found) << "\"" << c.search << "\": " << c.fault;
    });
}

// Catches: totals taken over the matches instead of every product; a window that skips or
// repeats rows; a count that follows the window instead of every match.
TEST_F(ProductList, WindowCountAndTotals) {
    addProducts();
    const auto totals = run("stock_totals");
    EXPECT_EQ(totals, nlohmann::json({{"buy", 15000000 + 50}, {"sell", 18500000 + 100}, {"margin", 3500000 + 50}}));

    store().transact([&](WriteTx& tx) {
        for (int i = 0; i < 600; ++i) {
            tx.insert("products", {{"name", "Coque " + std::to_string(i)}, {"buyPrice", 1}, {"sellPrice", 2},
                                   {"currentStock", 1}});
        }
    });
    const auto window = run("stock_products", {{"search", "coque"}, {"offset", 100}, {"limit", 50}});
    EXPECT_EQ(window["matchCount"], 600);
    ASSERT_EQ(window["rows"].size(), 50u);
    EXPECT_EQ(window["rows"][0]["name"], "Coque 100");
    EXPECT_EQ(window["rows"][49]["name"], "Coque 149");
    EXPECT_EQ(run("stock_products", {{"search", "coque"}, {"offset", 590}})["rows"].size(), 10u);
    EXPECT_EQ(run("stock_products", {{"limit", 100000}})["rows"].size(), static_cast<std::size_t>(LIST_WINDOW_MAX))
        << "a window must stay bounded whatever the page asks";
}

// Catches: the unit selector's names read from every product, or in another order.
TEST_F(ProductList, FreeUnitNamesInStoreOrder) {
    for (const char* unit : {"pack", "Boîte", "pack", "carton"}) {
        auto form = entry(std::string("Article en ") + unit, "1");
        form["unit"] = "autre";
        form["otherUnit"] = unit;
        enter(form);
    }
    EXPECT_EQ(run("custom_unit_names"), nlohmann::json({"pack", "Boîte", "carton"}));
}

}  // namespace
}  // namespace koralis::testing
