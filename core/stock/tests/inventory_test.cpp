// The inventory screen's rows: which products and manual counts a search finds, their order and
// the automatic inventory's totals.
#include "core/common/dates.h"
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
    const auto totals = inventoryTotals(store(), "galaxy");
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

// Catches: a window taken before the order (rows of the wrong page), "more" wrong at the list's
// end, totals over the window instead of every match, a count of the window, the totals of the
// whole stock under a search.
TEST_F(Inventory, TheScreenGetsAWindowThenFiguresOverEveryMatch) {
    for (int i = 0; i < 12; ++i) addProduct("Galaxy " + std::to_string(10 + i), "Téléphones portables", 2, 100, 150);
    addProduct("Souris", "Téléphones portables", 7, 10, 25);
    for (const char* search : {"galaxy", ""}) {
        const auto list = run("inventory_products", {{"search", search}, {"offset", 4}, {"limit", 3}});
        const bool all = *search == '\0';
        ASSERT_EQ(list["rows"].size(), 3u) << search;
        EXPECT_EQ(list["rows"][0]["name"], "Galaxy 14") << search;
        EXPECT_EQ(list["more"], true) << search;
        const auto last = run("inventory_products", {{"search", search}, {"offset", all ? 10 : 9}, {"limit", 3}});
        EXPECT_EQ(last["rows"].size(), 3u) << search;
        EXPECT_EQ(last["more"], false) << search;

        const auto figures = run("inventory_figures", {{"search", search}});
        EXPECT_EQ(figures["matchCount"], all ? 13 : 12) << search;
        EXPECT_EQ(figures["totals"]["quantity"], all ? 31 : 24) << search;
        EXPECT_EQ(figures["totals"]["buyValue"], all ? 2470 : 2400) << search;
        EXPECT_EQ(figures["totals"]["sellValue"], all ? 3775 : 3600) << search;
    }
}

// Catches: the screen's rows and the report's rows in different orders, or a product's change
// (a rename that moves it, a stock that changes the totals) not followed.
TEST_F(Inventory, TheListFollowsEveryChange) {
    const auto zebra = addProduct("Zebra", "Accessoires pour téléphone", 1, 10, 20);
    addProduct("Moto", "Accessoires pour téléphone", 1, 10, 20);
    store().transact([&](WriteTx& tx) { tx.update("products", zebra, {{"name", "Alpha"}, {"currentStock", 5}}); });
    const auto list = run("inventory_products");
    EXPECT_EQ(list["rows"][0]["name"], "Alpha");
    EXPECT_EQ(run("inventory_figures")["totals"]["quantity"], 6);
    EXPECT_EQ(names(""), (std::vector<std::string>{"Alpha", "Moto"}));
}

// Catches: the difference not physical − theoretical, an empty theoretical not 0, texts not
// trimmed or stored empty, an emptied date stored as no date (a line the log never shows), the
// stock changed by a count.
TEST_F(Inventory, AddingACount) {
    const auto phone = addProduct("Redmi Note 13", "Téléphones portables", 10);
    const auto line = run("add_manual_count", {{"day", "2025-12-14"},
                                               {"productName", "  Redmi Note 13 "},
                                               {"category", " Téléphones portables "},
                                               {"theoreticalQty", "10"},
                                               {"physicalQty", "8"},
                                               {"comment", "  "}});
    EXPECT_EQ(line["date"], "2025-12-14T00:00:00.000Z");
    EXPECT_EQ(line["productName"], "Redmi Note 13");
    EXPECT_EQ(line["category"], "Téléphones portables");
    EXPECT_EQ(line["difference"], -2);
    EXPECT_FALSE(line.contains("comment"));
    EXPECT_EQ(*store().get("manualInventories", line["id"]), line);
    EXPECT_EQ((*store().get("products", phone))["currentStock"], 10);

    const auto surplus = run("add_manual_count", {{"day", ""}, {"productName", "Chargeur"}, {"category", ""},
                                                  {"theoreticalQty", ""}, {"physicalQty", 12}});
    EXPECT_EQ(surplus["theoreticalQty"], 0);
    EXPECT_EQ(surplus["difference"], 12);
    EXPECT_FALSE(surplus.contains("category"));
    EXPECT_EQ(surplus["date"], todayUtcDayText() + "T00:00:00.000Z");
    EXPECT_EQ(run("manual_counts")["matchCount"], 2);
}

// Catches: a check missing or in the wrong order, or a refused count written all the same.
TEST_F(Inventory, RefusedCounts) {
    struct Case {
        nlohmann::json form;
        const char* message;
        const char* fault;
    };
    const Case cases[] = {
        {{{"productName", "   "}, {"physicalQty", "abc"}}, "Nom du produit obligatoire.", "the name checked second"},
        {{{"productName", "Clavier"}, {"physicalQty", ""}}, "Quantité physique invalide.", "an empty count accepted"},
        {{{"productName", "Clavier"}, {"physicalQty", "8 pièces"}}, "Quantité physique invalide.",
         "a text that is no number accepted"},
        {{{"productName", "Clavier"}, {"physicalQty", 8}, {"theoreticalQty", "dix"}}, "Quantité théorique invalide.",
         "a theoretical quantity that is no number stored"},
        {{{"productName", "Clavier"}, {"physicalQty", 8}, {"day", "14/12/2025"}}, "La date de l'inventaire est invalide.",
         "a day that is no date stored"},
        {{{"productName", "Clavier"}, {"physicalQty", 2e9}},
         "La quantité physique dépasse la limite de la boutique (1.000.000.000 au plus). Vérifiez la saisie.",
         "a count beyond the shop's limit stored"},
        {{{"productName", "Clavier"}, {"physicalQty", 1}, {"theoreticalQty", "-1e10"}},
         "La quantité théorique dépasse la limite de la boutique (1.000.000.000 au plus). Vérifiez la saisie.",
         "an expected quantity beyond the shop's limit stored"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal("add_manual_count", c.form), c.message) << c.fault;
    EXPECT_EQ(store().count("manualInventories"), 0);
}

// Catches: a deletion that leaves the line or claims to delete a line that is gone; the log's
// window or count wrong.
TEST_F(Inventory, DeletingACountAndTheLogsWindow) {
    for (int day = 1; day <= 9; ++day) addCount("2025-12-0" + std::to_string(day), "Ligne " + std::to_string(day), {});
    const auto window = run("manual_counts", {{"search", "ligne"}, {"offset", 2}, {"limit", 2}});
    EXPECT_EQ(window["matchCount"], 9);
    ASSERT_EQ(window["rows"].size(), 2u);
    EXPECT_EQ(window["rows"][0]["productName"], "Ligne 7");

    const std::int64_t id = window["rows"][0]["id"];
    EXPECT_EQ(run("delete_manual_count", {{"id", id}})["deleted"], true);
    EXPECT_EQ(run("delete_manual_count", {{"id", id}})["deleted"], false);
    EXPECT_EQ(run("manual_counts", {{"search", "ligne 7"}})["matchCount"], 0);
}

}  // namespace
}  // namespace koralis::testing
