// The point of sale's product list: grouped in the screen's order, with each group's figures over
// every match, found by its own search line, and answered a window at a time.
#include "core/sales/tests/sales_fixture.h"

namespace koralis::testing {
namespace {

class SaleProducts : public SalesShop {
protected:
    // The window as lines: "# HEADING count stock" for a group (its figures from the figures'
    // answer), the name for a product.
    std::vector<std::string> lines(const std::string& search, std::int64_t offset = 0, std::int64_t limit = 500) {
        const auto list = run("pos_products", {{"search", search}, {"offset", offset}, {"limit", limit}});
        const auto figures = run("pos_product_figures", {{"search", search}});
        std::vector<std::string> out;
        for (const auto& row : list["rows"]) {
            if (row.contains("group")) {
                const auto heading = row["group"]["heading"].get<std::string>();
                std::string counted = " ?";
                for (const auto& g : figures["groups"]) {
                    if (g["heading"] == heading) counted = " " + g["count"].dump() + " " + g["stock"].dump();
                }
                out.push_back("# " + heading + counted);
            } else {
                out.push_back(row["product"]["name"]);
            }
        }
        return out;
    }
    std::int64_t rowCount(const std::string& search) { return run("pos_product_figures", {{"search", search}})["matchCount"]; }
    bool more(const std::string& search, std::int64_t offset, std::int64_t limit) {
        return run("pos_products", {{"search", search}, {"offset", offset}, {"limit", limit}})["more"];
    }
};

using Lines = std::vector<std::string>;

// Catches: groups in the families' form order instead of the headings' (computers first), unknown
// headings before known ones or in byte order, products in byte order ("écran" after "z"), a product
// out of stock listed, an absent category not standing for phones, group figures over the window
// instead of every match, the stock screen's search words used here.
TEST_F(SaleProducts, GroupedInTheScreensOrderWithTheirFigures) {
    stocked("iPhone 15", 2, 1, 2);
    stocked("Galaxy S24", 3, 1, 2, "Smartphone");
    stocked("MacBook Air", 1, 1, 2, "Ordinateurs");
    stocked("Montre Garmin", 4, 1, 2, "Montres");
    stocked("écouteurs", 1, 1, 2, "Écouteurs");
    stocked("Zèbre", 1, 1, 2, "Écouteurs");
    stocked("Batterie", 5, 1, 2, "Accessoire téléphone");
    const auto sold = stocked("Vendu", 1, 1, 2);
    auto edited = edit(sold, "-1");
    run("update_product", edited);
    auto blank = entry("Sans catégorie", "2");
    blank["category"] = "";
    enter(blank);

    const Lines all = {"# ORDINATEURS 1 1",
                       "MacBook Air",
                       "# TÉLÉPHONES PORTABLES 3 7",
                       "Galaxy S24",
                       "iPhone 15",
                       "Sans catégorie",
                       "# ACCESSOIRES POUR TÉLÉPHONE 1 5",
                       "Batterie",
                       "# ÉCOUTEURS 2 2",
                       "écouteurs",
                       "Zèbre",
                       "# MONTRES 1 4",
                       "Montre Garmin"};
    EXPECT_EQ(lines(""), all);
    EXPECT_EQ(rowCount(""), 13);
    EXPECT_EQ(lines("", 3, 4), Lines(all.begin() + 3, all.begin() + 7)) << "a window inside the list";

    EXPECT_EQ(lines("  GALAXY "), (Lines{"# TÉLÉPHONES PORTABLES 1 3", "Galaxy S24"}));
    EXPECT_EQ(lines("montres"), (Lines{"# MONTRES 1 4", "Montre Garmin"})) << "the category is searched";
    EXPECT_EQ(lines("z"), (Lines{"# ÉCOUTEURS 1 1", "Zèbre"})) << "one character, and figures over the matches";
    EXPECT_EQ(lines("vendu"), Lines{}) << "a product out of stock";
    EXPECT_EQ(lines("disponible"), Lines{}) << "the stock screen's availability words";
    EXPECT_EQ(lines("galaxy", 1, 5), Lines{"Galaxy S24"}) << "a search's window";

    // Whether rows follow a window, with and without a search (the first product's heading and
    // the list's last row count as rows).
    EXPECT_TRUE(more("", 0, 12));
    EXPECT_FALSE(more("", 0, 13));
    EXPECT_TRUE(more("e", 0, 1));
    EXPECT_FALSE(more("galaxy", 0, 2));
    EXPECT_EQ(rowCount("e"), static_cast<std::int64_t>(lines("e").size()));
}

// Catches: the serial number, brand, model or warranty left out of the search line, a warranty
// of 0 not searchable as "0", and a sale not taking a product sold out from the list.
TEST_F(SaleProducts, FoundByItsOwnSearchLineAndFollowingTheStock) {
    auto phone = entry("iPhone 15 Pro", "1");
    phone["brand"] = "Apple";
    phone["model"] = "A3102";
    phone["serialNumber"] = "356789012345678";
    phone["warrantyMonths"] = "12";
    const auto id = enter(phone);
    auto cable = entry("Câble", "3");
    cable["warrantyMonths"] = "0";
    enter(cable);
    for (const char* search : {"apple", "a3102", "3567890", "portables apple a3102 356789012345678 12"}) {
        EXPECT_EQ(lines(search), (Lines{"# TÉLÉPHONES PORTABLES 1 1", "iPhone 15 Pro"})) << search;
    }
    // Absent pieces still take their place between single spaces; a warranty of 0 is written.
    EXPECT_EQ(lines("câble téléphones portables    0"), (Lines{"# TÉLÉPHONES PORTABLES 1 3", "Câble"}));
    EXPECT_EQ(lines("portables 0"), Lines{});

    openShift();
    sell(cart({{id, 1}}));
    EXPECT_EQ(lines(""), (Lines{"# TÉLÉPHONES PORTABLES 1 3", "Câble"})) << "sold out leaves the list";
}

}  // namespace
}  // namespace koralis::testing
