// The entry history query: which lines, in which order, found by which texts, and the figures
// over all matches.
#include "core/common/tests/vector_cases.h"
#include "core/stock/tests/stock_fixture.h"

namespace koralis::testing {
namespace {

class History : public StockShop {
protected:
    void searchPiecesInMadagascar();
};

// The lines of the search with the figures over every match, as the screen shows them together.
nlohmann::json history(Application& app, const std::string& search) {
    auto lines = app.invoke("stock_entry_history", {{"search", search}});
    auto figures = app.invoke("stock_entry_figures", {{"search", search}});
    EXPECT_TRUE(lines.ok) << lines.error;
    EXPECT_TRUE(figures.ok) << figures.error;
    figures.value["lines"] = lines.value["lines"];
    return figures.value;
}

// Catches: lines beyond 120 shown, or the counter, the product count and the total taken over
// the shown lines instead of all matches; ticked lines past the 120 left out of a deletion.
TEST_F(History, OneHundredFiftyEntriesShowOneHundredTwenty) {
    const auto a = enter(entry("Lot A", "1", "2025-01-01"));
    for (int i = 1; i < 100; ++i) enter(entry("Lot A", "1", "2025-01-02"));
    for (int i = 0; i < 50; ++i) enter(entry("Lot B", "2", "2025-01-03"));
    const auto h = history(*app_, "");
    EXPECT_EQ(h["lines"].size(), 120u);
    EXPECT_EQ(h["matchCount"], 150);
    EXPECT_EQ(h["productCount"], 2);
    EXPECT_EQ(h["totalAmount"], 100 * 1 * 1000 + 50 * 2 * 1000);

    // Ticked lines are taken among all matches, in history order: the oldest comes last.
    const auto oldest = movements(a)[0]["id"].get<std::int64_t>();
    const auto newest = h["lines"][0]["movement"]["id"].get<std::int64_t>();
    EXPECT_EQ(run("stock_entry_selection", {{"ids", {oldest, newest, 99999}}, {"search", ""}}),
              nlohmann::json({newest, oldest}));
    EXPECT_EQ(run("stock_entry_selection", {{"ids", {oldest, newest}}, {"search", "lot b"}}),
              nlohmann::json({newest}))
        << "a ticked line that the search hides must be left alone";
}

// Catches: newest-first order broken, equal dates not ordered by highest id, a dateless line
// not last, "OUT"/"ADJUST" lines listed, lines of a deleted product listed.
TEST_F(History, OrderAndWhichLinesAppear) {
    const auto a = enter(entry("Ordre", "1", "2025-05-01"));
    enter(entry("Ordre", "1", "2025-05-03"));
    enter(entry("Ordre", "1", "2025-05-03"));
    const auto gone = enter(entry("Supprimé", "1", "2025-05-09"));
    run("delete_product", {{"id", gone}});
    const auto dateless = addMovement({{"productId", a}, {"type", "IN"}, {"quantityAdded", 1},
                                       {"previousStock", 0}, {"newStock", 1},
                                       {"costPriceAtTime", 1}, {"comment", ""}});
    addMovement({{"productId", a}, {"date", "2025-05-10T00:00:00.000Z"}, {"type", "OUT"},
                 {"quantityAdded", 1}, {"previousStock", 3}, {"newStock", 2},
                 {"costPriceAtTime", 1}, {"comment", "Vente"}});
    run("update_product", edit(a, "-1", "2025-05-11"));

    const auto h = history(*app_, "");
    nlohmann::json shown = nlohmann::json::array();
    for (const auto& line : h["lines"]) shown.push_back(line["movement"]["id"]);
    EXPECT_EQ(shown, nlohmann::json({3, 2, 1, dateless}));
    EXPECT_EQ(h["lines"][0]["product"]["name"], "Ordre");
    EXPECT_EQ(h["lines"][0]["movement"]["id"], 3);
}

struct SearchCase {
    const char* search;
    std::vector<const char*> found;  // product names, in history order
    const char* fault;
};

// The texts a line is found by, on a machine in Madagascar (UTC+3).
// The texts are written with the lines, so the shop is in Madagascar from its first entry.
TEST_F(History, SearchPieces) {
    inTimeZone("Indian/Antananarivo", [&] { searchPiecesInMadagascar(); });
}

void History::searchPiecesInMadagascar() {
    auto phone = entry("iPhone 15 Pro Max", "4", "2025-05-23");
    phone["brand"] = "Apple";
    phone["model"] = "A2894";
    phone["serialNumber"] = "356789012345678";
    phone["warrantyMonths"] = "12";
    phone["buyPrice"] = "1500000";
    phone["sellPrice"] = "1850000";
    enter(phone);
    auto cable = entry("Câble", "3", "2025-06-02");
    cable["category"] = "Accessoires pour téléphone";
    cable["unit"] = "autre";
    cable["otherUnit"] = "Boîte";
    cable["buyPrice"] = "2500";
    cable["sellPrice"] = "";
    cable["warrantyMonths"] = "0";
    const auto cableId = enter(cable);
    // The product's selling price stands in for a line without its own.
    addMovement({{"productId", cableId}, {"date", "2025-06-05T12:00:00.000Z"}, {"type", "IN"},
                 {"quantityAdded", 7}, {"previousStock", 3}, {"newStock", 10},
                 {"costPriceAtTime", 2400}, {"comment", "Arrivage Tamatave"}});

    const SearchCase cases[] = {
        {"", {"Câble", "Câble", "iPhone 15 Pro Max"}, "an empty search filtering"},
        {"  IPHONE 15  ", {"iPhone 15 Pro Max"}, "the search not trimmed or not case-folded"},
        {"apple a2894", {"iPhone 15 Pro Max"}, "pieces not joined by one space"},
        {"3567890", {"iPhone 15 Pro Max"}, "the serial number left out"},
        {"1.500.000 ar", {"iPhone 15 Pro Max"}, "the cost as money left out"},
        {"1500000", {"iPhone 15 Pro Max"}, "the cost as a plain number left out"},
        {"1.850.000", {"iPhone 15 Pro Max"}, "the selling price left out"},
        {"2025-05-23", {"iPhone 15 Pro Max"}, "the UTC day left out"},
        {"23/05/2025 03:00", {"iPhone 15 Pro Max"}, "the date not in local time"},
        {"12 23/05", {"iPhone 15 Pro Max"}, "the warranty left out"},
        {"boîte", {"Câble", "Câble"}, "the custom unit label left out"},
        {"tamatave", {"Câble"}, "the comment left out"},
        {"création nouveau", {"Câble", "iPhone 15 Pro Max"}, "the default comments left out"},
        {"accessoires pour", {"Câble", "Câble"}, "the category left out"},
        {" 7 2400 2.400 ar 2500 2.500 ar 0 0 ar", {"Câble"},
         "quantity, cost, current buying price or fallback selling price out of order"},
        {"rupture", {}, "the product list's availability words searched here"},
    };
    for (const auto& c : cases) {
        const auto h = history(*app_, c.search);
        std::vector<std::string> names;
        for (const auto& line : h["lines"]) names.push_back(line["product"]["name"]);
        EXPECT_EQ(names, std::vector<std::string>(c.found.begin(), c.found.end()))
            << "\"" << c.search << "\": " << c.fault;
        EXPECT_EQ(h["matchCount"], c.found.size()) << c.search;
    }
}

// Catches: a zero warranty written into the search text ("0" would find every such line).
TEST_F(History, ZeroWarrantyIsNotSearchable) {
    auto form = entry("Sans garantie", "1");
    form["warrantyMonths"] = "0";
    form["buyPrice"] = "15";
    form["sellPrice"] = "15";
    inTimeZone("UTC", [&] {
        enter(form);
        EXPECT_EQ(history(*app_, "0 23/05/2025")["matchCount"], 0);
    });
}

}  // namespace
}  // namespace koralis::testing
