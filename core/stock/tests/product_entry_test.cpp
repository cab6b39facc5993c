// Product entry: new product versus replenishment, and what each writes.
#include "core/stock/tests/stock_fixture.h"

namespace koralis::testing {
namespace {

using Entry = StockShop;

// Catches: a name compared with case (a second product instead of a replenishment), the stored
// name overwritten by the typed one, or the message computed from the wrong figures.
TEST_F(Entry, DifferentCapitalsReplenishAndKeepTheStoredName) {
    const auto id = enter(entry("iPhone 15", "4"));
    auto form = entry("iphone 15", "6", "2025-05-30");
    const auto result = run("enter_product", form);
    EXPECT_EQ(result["productId"], id);
    EXPECT_TRUE(result["replenished"].get<bool>());
    EXPECT_EQ(result["message"],
              "Produit existant mis à jour. Total stock : 4 + 6 = 10. L'historique garde cette "
              "entrée séparée à la date choisie.");
    EXPECT_EQ(product(id)["name"], "iPhone 15");
    EXPECT_EQ(product(id)["currentStock"], 10);
    EXPECT_EQ(countRows("products"), 1);

    const auto lines = movements(id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["type"], "IN");
    EXPECT_EQ(lines[1]["previousStock"], 4);
    EXPECT_EQ(lines[1]["newStock"], 10);
    EXPECT_EQ(lines[1]["quantityAdded"], 6);
    EXPECT_EQ(lines[1]["date"], "2025-05-30T00:00:00.000Z");
    EXPECT_EQ(lines[1]["comment"], "Nouvelle entrée du produit existant — 6 pièce");
    EXPECT_EQ(lines[0]["comment"], "Création nouveau produit avec quantité initiale (pièce)");
    EXPECT_EQ(lines[0]["previousStock"], 0);
    EXPECT_EQ(lines[0]["newStock"], 4);
}

// Catches: a case table of its own in the core (Latin only, Ÿ mapped wrongly), which makes a
// second product of a name the page's search calls the same.
TEST_F(Entry, CapitalsOfAnyScriptReplenish) {
    const std::pair<const char*, const char*> cases[] = {
        {"Résistance 10Ω", "RÉSISTANCE 10ω"},
        {"Ÿvon L’Haÿ", "ÿVON L’HAŸ"},
        {"Кабель USB", "кабель usb"},
        {"ΦΟΡΤΙΣΤΗΣ", "φορτιστης"},
    };
    for (const auto& [first, second] : cases) {
        const auto id = enter(entry(first, "1"));
        const auto result = run("enter_product", entry(second, "2"));
        EXPECT_EQ(result["productId"], id) << second << " made a second product";
        EXPECT_EQ(product(id)["currentStock"], 3) << first;
        EXPECT_EQ(product(id)["name"], first);
    }
}

// Catches: names compared after collapsing spaces (only letter case may differ).
TEST_F(Entry, DoubledInnerSpaceIsAnotherProduct) {
    const auto first = enter(entry("Galaxy S24", "1"));
    const auto second = enter(entry("Galaxy  S24", "1"));
    EXPECT_NE(first, second);
    EXPECT_EQ(product(second)["name"], "Galaxy  S24");
}

// Catches: lastUpdated kept at the later date, or entryDate moved by a replenishment.
TEST_F(Entry, PastDatedReplenishmentMovesLastUpdatedOnly) {
    const auto id = enter(entry("MacBook Air", "2", "2025-06-10"));
    enter(entry("MacBook Air", "3", "2025-06-01"));
    EXPECT_EQ(product(id)["entryDate"], "2025-06-10T00:00:00.000Z");
    EXPECT_EQ(product(id)["lastUpdated"], "2025-06-01T00:00:00.000Z");
    EXPECT_EQ(movements(id)[1]["date"], "2025-06-01T00:00:00.000Z");
}

// Catches: a replenishment that keeps the product's old values where the form has none, or
// that takes the product's family and unit instead of the form's.
TEST_F(Entry, ReplenishmentReplacesEveryFieldAbsentOnesIncluded) {
    auto first = entry("Dell Latitude", "2");
    first["category"] = "Ordinateurs";
    first["brand"] = "Dell";
    first["warrantyMonths"] = "12";
    first["unit"] = "autre";
    first["otherUnit"] = "  carton  de 5 ";
    const auto id = enter(first);
    EXPECT_EQ(product(id)["otherUnit"], "carton de 5");
    EXPECT_EQ(product(id)["unit"], "autre");

    enter(entry("Dell Latitude", "1"));
    const auto p = product(id);
    EXPECT_EQ(p["category"], "Téléphones portables");
    EXPECT_EQ(p["unit"], "PIECE");
    EXPECT_FALSE(p.contains("otherUnit"));
    EXPECT_FALSE(p.contains("brand"));
    EXPECT_FALSE(p.contains("warrantyMonths"));
}

struct UnitCase {
    const char* typed;
    const char* unit;
    const char* otherUnit;  // nullptr: absent
    const char* comment;
    const char* fault;
};

TEST_F(Entry, CustomUnitsResolveAsStored) {
    const UnitCase cases[] = {
        {"Lot", "LOT", nullptr, "(lot)", "a free name equal to a fixed unit kept as free text"},
        {"accessoire", "ACCESSOIRE", nullptr, "(accessoire)", "case-sensitive fixed unit match"},
        {"boîte", "autre", "boîte", "(boîte)", "a real free unit lost"},
        {"pièce", "autre", "pièce", "(pièce)", "the accent ignored when matching PIECE"},
        {"", "autre", nullptr, "(autre)", "an empty free name stored as text"},
    };
    int n = 0;
    for (const auto& c : cases) {
        auto form = entry("Produit " + std::to_string(++n), "1");
        form["unit"] = "autre";
        form["otherUnit"] = c.typed;
        const auto id = enter(form);
        const auto p = product(id);
        EXPECT_EQ(p["unit"], c.unit) << c.fault;
        if (c.otherUnit) EXPECT_EQ(p["otherUnit"], c.otherUnit) << c.fault;
        else EXPECT_FALSE(p.contains("otherUnit")) << c.fault;
        EXPECT_EQ(movements(id)[0]["comment"],
                  std::string("Création nouveau produit avec quantité initiale ") + c.comment)
            << c.fault;
    }
}

struct RefusalCase {
    const char* name;
    nlohmann::json quantity;
    const char* message;
    const char* fault;
};

TEST_F(Entry, RefusedFormsWriteNothing) {
    const RefusalCase cases[] = {
        {"   ", "3", "Veuillez saisir la dénomination du produit.", "a blank name accepted"},
        {"Pixel 9", "abc", "La quantité saisie est invalide.", "a text quantity read as 0"},
        {"Pixel 9", "1e400", "La quantité saisie est invalide.", "an infinite quantity accepted"},
        {"Pixel 9", "0",
         "Pour créer un nouveau produit dans l’onglet Produits, la quantité initiale doit être "
         "supérieure à zéro. Le stock peut ensuite devenir 0 par vente, sortie ou ajustement.",
         "a zero quantity accepted"},
        {"Pixel 9", "",
         "Pour créer un nouveau produit dans l’onglet Produits, la quantité initiale doit être "
         "supérieure à zéro. Le stock peut ensuite devenir 0 par vente, sortie ou ajustement.",
         "an empty quantity not counted as 0"},
        {"Pixel 9", -2,
         "Pour créer un nouveau produit dans l’onglet Produits, la quantité initiale doit être "
         "supérieure à zéro. Le stock peut ensuite devenir 0 par vente, sortie ou ajustement.",
         "a negative quantity accepted"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal("enter_product", entry(c.name, c.quantity)), c.message) << c.fault;
    }
    EXPECT_EQ(countRows("products"), 0);
    EXPECT_EQ(countRows("stockMovements"), 0);
}

// Catches: a quantity, price or stock beyond the shop's limits accepted: two entries of 1e308
// add up to Infinity (stored as nothing, the stock wiped), and above 2^53 a small entry leaves
// the stock unchanged while its movement says it was added.
TEST_F(Entry, FiguresBeyondTheShopsLimitsAreRefused) {
    const std::string quantityMessage =
        "La quantité saisie dépasse la limite de la boutique (1.000.000.000 au plus). Vérifiez la "
        "saisie.";
    EXPECT_EQ(refusal("enter_product", entry("Vis", "1e308")), quantityMessage);
    EXPECT_EQ(refusal("enter_product", entry("Vis", 1000000000.5)), quantityMessage);
    auto pricey = entry("Vis", "1");
    pricey["sellPrice"] = "-1e13";
    EXPECT_EQ(refusal("enter_product", pricey),
              "Le prix de vente dépasse la limite de la boutique (1.000.000.000.000 Ar au plus). "
              "Vérifiez la saisie.");
    EXPECT_EQ(countRows("products"), 0);

    const auto id = enter(entry("Vis", "600000000"));
    EXPECT_EQ(refusal("enter_product", entry("Vis", "600000000")),
              "Le stock obtenu dépasse la limite de la boutique (1.000.000.000 au plus). Vérifiez "
              "la saisie.");
    EXPECT_EQ(product(id)["currentStock"], 600000000);
    EXPECT_EQ(movements(id).size(), 1u);

    // A stock from an older file, far beyond: a small entry is refused, not swallowed.
    const auto legacy = store().transact([](WriteTx& tx) {
        return tx.insert("products", {{"name", "Grains"}, {"currentStock", 1e21}, {"unit", "LOT"}});
    });
    EXPECT_EQ(refusal("enter_product", entry("Grains", "0.5")),
              "Le stock obtenu dépasse la limite de la boutique (1.000.000.000 au plus). Vérifiez "
              "la saisie.");
    EXPECT_EQ(product(legacy)["currentStock"].get<double>(), 1e21);
}

// Catches: a fractional quantity rounded, negative prices refused, a non-number price not
// falling back to 0, the warranty not floored at 0.
TEST_F(Entry, NumbersAreReadAsTheFormHoldsThem) {
    auto form = entry("Câble USB-C", "0.5");
    form["buyPrice"] = "-200";
    form["sellPrice"] = "";
    form["warrantyMonths"] = "-3";
    const auto id = enter(form);
    const auto p = product(id);
    EXPECT_EQ(p["currentStock"], 0.5);
    EXPECT_EQ(p["buyPrice"], -200);
    EXPECT_EQ(p["sellPrice"], 0);
    EXPECT_EQ(p["warrantyMonths"], 0);
    EXPECT_EQ(p["entryDate"], "2025-05-23T00:00:00.000Z");
    EXPECT_EQ(movements(id)[0]["sellPriceAtTime"], 0);
}

// Catches: a family text stored raw instead of through the keyword rule.
TEST_F(Entry, CategoryIsStoredAsItsFamily) {
    auto form = entry("Souris", "1");
    form["category"] = "accessoire pc";
    EXPECT_EQ(product(enter(form))["category"], "Accessoires informatiques");
}

}  // namespace
}  // namespace koralis::testing
