// The edit dialog's save: checks in their order, the movement for a stock change, the
// reconstructed opening entry.
#include "core/stock/tests/stock_fixture.h"

namespace koralis::testing {
namespace {

using Edit = StockShop;

// Catches: a downward correction written as "OUT" or with a signed quantity, or a total of
// exactly 0 refused.
TEST_F(Edit, TenMinusTenIsAnAdjustToZero) {
    const auto id = enter(entry("iPad Air", "10"));
    run("update_product", edit(id, "-10"));
    EXPECT_EQ(product(id)["currentStock"], 0);
    const auto lines = movements(id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["type"], "ADJUST");
    EXPECT_EQ(lines[1]["quantityAdded"], 10);
    EXPECT_EQ(lines[1]["previousStock"], 10);
    EXPECT_EQ(lines[1]["newStock"], 0);
    EXPECT_EQ(lines[1]["date"], "2025-06-01T00:00:00.000Z");
    EXPECT_EQ(lines[1]["comment"], "Ajustement stock réel depuis Produits — sortie/correction -10");
}

struct CheckCase {
    const char* name;
    nlohmann::json quantity;
    const char* message;
    const char* fault;
};

TEST_F(Edit, ChecksRefuseInTheirOrderAndWriteNothing) {
    const auto id = enter(entry("iPad Air", "10"));
    enter(entry("Galaxy Tab S9", "1"));
    const CheckCase cases[] = {
        {"  ", "-11", "Le nom du produit est obligatoire.", "the name check not first"},
        {"iPad Air", "x", "Le nouveau stock / mouvement saisi est invalide.", "a text quantity"},
        {"iPad Air", "-11", "Le total ne peut pas être négatif. Vérifiez la quantité saisie.",
         "a stock below zero accepted"},
        {"GALAXY tab s9", "-11", "Le total ne peut pas être négatif. Vérifiez la quantité saisie.",
         "the name test run before the total"},
        {"GALAXY tab s9", "1", "Un autre produit avec ce nom existe déjà.",
         "another product's name accepted in other capitals"},
    };
    for (const auto& c : cases) {
        auto form = edit(id, c.quantity);
        form["name"] = c.name;
        EXPECT_EQ(refusal("update_product", form), c.message) << c.fault;
    }
    EXPECT_EQ(product(id)["currentStock"], 10);
    EXPECT_EQ(product(id)["name"], "iPad Air");
    EXPECT_EQ(movements(id).size(), 1u);
}

// Catches: the dialog's pre-question check writing anything, or not running the checks.
TEST_F(Edit, CheckOnlyWritesNothing) {
    const auto id = enter(entry("iPad Air", "10"));
    auto form = edit(id, "-4");
    form["checkOnly"] = true;
    form["sellPrice"] = "1";
    run("update_product", form);
    EXPECT_EQ(product(id)["currentStock"], 10);
    EXPECT_EQ(product(id)["sellPrice"], 1500);
    EXPECT_EQ(movements(id).size(), 1u);
    form["quantity"] = "-11";
    EXPECT_EQ(refusal("update_product", form),
              "Le total ne peut pas être négatif. Vérifiez la quantité saisie.");
}

// Catches: the name test comparing the product with itself.
TEST_F(Edit, OwnNameInOtherCapitalsIsAccepted) {
    const auto id = enter(entry("iPad Air", "1"));
    auto form = edit(id, "0");
    form["name"] = " IPAD AIR ";
    run("update_product", form);
    EXPECT_EQ(product(id)["name"], "IPAD AIR");
}

// Catches: the opening entry forgotten (the history would not add up to the stock), dated on
// the chosen day, priced with the new prices, or labelled with the new unit.
TEST_F(Edit, OldStockWithoutEntryLineIsReconstructedFirst) {
    const auto id = app_->store().transact([](WriteTx& tx) {
        return tx.insert("products", {{"name", "Vieux stock"},
                                      {"category", "Tablettes"},
                                      {"buyPrice", 700},
                                      {"sellPrice", 900},
                                      {"currentStock", 3},
                                      {"unit", "PIECE"},
                                      {"entryDate", "2024-01-15T00:00:00.000Z"},
                                      {"lastUpdated", "2024-02-01T00:00:00.000Z"}});
    });
    auto form = edit(id, "2", "2025-06-01");
    form["buyPrice"] = "800";
    form["unit"] = "LOT";
    run("update_product", form);

    const auto lines = movements(id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["date"], "2024-01-15T00:00:00.000Z");
    EXPECT_EQ(lines[0]["quantityAdded"], 3);
    EXPECT_EQ(lines[0]["previousStock"], 0);
    EXPECT_EQ(lines[0]["newStock"], 3);
    EXPECT_EQ(lines[0]["costPriceAtTime"], 700);
    EXPECT_EQ(lines[0]["sellPriceAtTime"], 900);
    EXPECT_EQ(lines[0]["comment"], "Ancien stock initial reconstitué avant nouvelle entrée — 3 pièce");
    EXPECT_EQ(lines[1]["type"], "IN");
    EXPECT_EQ(lines[1]["previousStock"], 3);
    EXPECT_EQ(lines[1]["newStock"], 5);
    EXPECT_EQ(lines[1]["costPriceAtTime"], 800);
    EXPECT_EQ(lines[1]["comment"],
              "Nouvelle entrée depuis modification produit — +2 lot à la date choisie");
    EXPECT_EQ(product(id)["currentStock"], 5);
    // entryDate is never the dialog's to change.
    EXPECT_EQ(product(id)["entryDate"], "2024-01-15T00:00:00.000Z");
}

struct NoOpeningCase {
    double stock;
    const char* quantity;
    std::size_t written;
    const char* fault;
};

// Catches: an opening entry written for a correction, for a product that had nothing, or for a
// product that already has its entry lines.
TEST_F(Edit, OpeningEntryOnlyForARiseFromAStockWithoutLines) {
    const NoOpeningCase cases[] = {
        {3, "-1", 1, "reconstructed before a downward correction"},
        {0, "5", 1, "reconstructed from a stock of 0"},
        {3, "0", 0, "a movement written with no stock change"},
    };
    for (const auto& c : cases) {
        const auto id = app_->store().transact([&](WriteTx& tx) {
            return tx.insert("products", {{"name", std::string("P ") + c.quantity},
                                          {"category", "Tablettes"},
                                          {"currentStock", c.stock},
                                          {"buyPrice", 1},
                                          {"sellPrice", 2},
                                          {"unit", "PIECE"}});
        });
        run("update_product", edit(id, c.quantity));
        EXPECT_EQ(movements(id).size(), c.written) << c.fault;
    }
    const auto existing = enter(entry("Avec ligne", "3"));
    run("update_product", edit(existing, "2"));
    EXPECT_EQ(movements(existing).size(), 2u) << "reconstructed although an entry line exists";
}

// Catches: prices or lastUpdated not saved when the stock is unchanged, or the brand kept when
// the field was emptied.
TEST_F(Edit, PriceChangeAloneWritesNoMovement) {
    auto first = entry("Apple Watch", "2");
    first["brand"] = "Apple";
    const auto id = enter(first);
    auto form = edit(id, "0");
    form["sellPrice"] = "2500000";
    form["brand"] = "";
    run("update_product", form);
    const auto p = product(id);
    EXPECT_EQ(p["sellPrice"], 2500000);
    EXPECT_FALSE(p.contains("brand"));
    EXPECT_NE(p["lastUpdated"], "2025-05-23T00:00:00.000Z");
    EXPECT_EQ(movements(id).size(), 1u);
}

struct StaleDialogCase {
    const char* quantity;
    double stock;              // after the save
    std::size_t movements;     // written by the save
    const char* fault;
};

// Catches: a lost update, the new stock computed from the stock a dialog saw when it opened
// (a sale or another dialog meanwhile would be silently undone and the movements would no
// longer add up), or a stock reset with no movement for a quantity of 0.
TEST_F(Edit, QuantityIsAddedToTheStockStoredWhenSaving) {
    const StaleDialogCase cases[] = {
        {"1", 6, 1, "the stale dialog's 100 + 1 written over the 5 in stock"},
        {"0", 5, 0, "the stale dialog's 100 written back with no movement"},
        {"-5", 0, 1, "a correction refused or computed from the stale stock"},
    };
    for (const auto& c : cases) {
        const auto id = enter(entry(std::string("AirPods ") + c.quantity, "100"));
        auto stale = edit(id, c.quantity);  // the dialog opens on a stock of 100
        stale["openingStock"] = 100;        // what an older page still sends; it counts for nothing
        run("update_product", edit(id, "-95"));  // meanwhile another dialog brings it to 5
        run("update_product", stale);
        EXPECT_EQ(product(id)["currentStock"].get<double>(), c.stock) << c.fault;
        const auto lines = movements(id);
        ASSERT_EQ(lines.size(), 2 + c.movements) << c.fault;
        if (c.movements == 0) continue;
        EXPECT_EQ(lines.back()["previousStock"], 5) << c.fault;
        EXPECT_EQ(lines.back()["newStock"].get<double>(), c.stock) << c.fault;
    }
}

// Catches: the negative-total check made against the stale stock (it must see what is stored).
TEST_F(Edit, NegativeTotalIsJudgedOnTheStoredStock) {
    const auto id = enter(entry("AirPods", "10"));
    const auto stale = edit(id, "-8");
    run("update_product", edit(id, "-5"));
    EXPECT_EQ(refusal("update_product", stale),
              "Le total ne peut pas être négatif. Vérifiez la quantité saisie.");
    EXPECT_EQ(product(id)["currentStock"], 5);
}

struct LimitCase {
    nlohmann::json quantity;
    const char* field;  // a price field set to 1e13, or nullptr
    const char* message;
    const char* fault;
};

// Catches: a stock or a price beyond what a double adds up exactly, or beyond what the file can
// keep (Infinity is stored as nothing), accepted.
TEST_F(Edit, FiguresBeyondTheShopsLimitsAreRefused) {
    const auto id = enter(entry("Vis M3", "10"));
    const LimitCase cases[] = {
        {"999999991", nullptr,
         "Le stock obtenu dépasse la limite de la boutique (1.000.000.000 au plus). Vérifiez la "
         "saisie.",
         "a stock above one billion"},
        {"1e308", nullptr,
         "Le stock obtenu dépasse la limite de la boutique (1.000.000.000 au plus). Vérifiez la "
         "saisie.",
         "a huge quantity"},
        {"0", "buyPrice",
         "Le prix d'achat dépasse la limite de la boutique (1.000.000.000.000 Ar au plus). "
         "Vérifiez la saisie.",
         "a buying price above one thousand billion ariary"},
        {"0", "sellPrice",
         "Le prix de vente dépasse la limite de la boutique (1.000.000.000.000 Ar au plus). "
         "Vérifiez la saisie.",
         "a selling price above one thousand billion ariary"},
    };
    for (const auto& c : cases) {
        auto form = edit(id, c.quantity);
        if (c.field) form[c.field] = "1e13";
        EXPECT_EQ(refusal("update_product", form), c.message) << c.fault;
    }
    EXPECT_EQ(product(id)["currentStock"], 10);
    run("update_product", edit(id, "999999990"));
    EXPECT_EQ(product(id)["currentStock"], 1000000000);
}

// Catches: movements written for a product deleted while its dialog was open.
TEST_F(Edit, DeletedProductIsRefusedAndLeavesNoLines) {
    const auto id = enter(entry("Fantôme", "2"));
    const auto form = edit(id, "3");
    run("delete_product", {{"id", id}});
    EXPECT_EQ(refusal("update_product", form),
              "Ce produit n'existe plus : il a été supprimé entre-temps.");
    EXPECT_EQ(countRows("stockMovements"), 0);
}

}  // namespace
}  // namespace koralis::testing
