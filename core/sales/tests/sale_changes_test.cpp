// Modifying and deleting recorded sales: what the old sale did is undone exactly, and nothing of
// another sale is touched.
#include "core/sales/tests/sales_fixture.h"
#include "core/sales/sale_undo.h"

namespace koralis::testing {
namespace {

class SaleChanges : public SalesShop {
protected:
    void SetUp() override {
        phone = stocked("Galaxy S24", 20, 800, 1000);
        cable = stocked("Câble USB-C", 20, 50, 100, "Accessoires pour téléphone");
        tablet = stocked("iPad Air", 5, 3000, 3500, "Tablettes");
        openShift();
    }
    std::int64_t customer(const std::string& name) {
        return run("add_contact", {{"name", name}, {"type", "CLIENT"}})["id"].get<std::int64_t>();
    }
    nlohmann::json onCredit(nlohmann::json request, std::int64_t customerId) {
        request.update({{"isCredit", true}, {"customerId", customerId}});
        return request;
    }
    nlohmann::json line(std::int64_t productId, double quantity, std::optional<std::int64_t> saleItemId = {}) {
        nlohmann::json l{{"productId", productId}, {"quantity", quantity}};
        if (saleItemId) l["saleItemId"] = *saleItemId;
        return l;
    }
    nlohmann::json itemsOf(std::int64_t saleId) { return store().read(ReadQuery{"saleItems", "saleId", saleId}); }
    nlohmann::json ledgerOf(std::int64_t saleId) {
        nlohmann::json found = nlohmann::json::array();
        for (const auto& entry : all("financialTransactions")) {
            if (entry.value("referenceId", 0) == saleId) found.push_back(entry);
        }
        return found;
    }
    std::vector<std::string> debtDescriptions() {
        std::vector<std::string> descriptions;
        for (const auto& debt : all("credits")) descriptions.push_back(debt["description"]);
        return descriptions;
    }

    std::int64_t phone = 0, cable = 0, tablet = 0;
};

// Catches: a modification that makes a new sale (another number, date or invoice), stays in the
// closed session, reprices a kept line at today's price, leaves the old lines or their stock taken,
// or doubles the ledger entry.
TEST_F(SaleChanges, AModificationKeepsTheSaleAndLeavesStockAsIfOnlyTheNewLinesWereSold) {
    const auto id = sell(cart({{phone, 2}, {cable, 1}}));
    const auto sold = record("sales", id);
    run("close_shift");
    const auto shift = openShift();
    // The phone's price changes after the sale: the kept line keeps the price it was sold at.
    auto edited = edit(phone, "0");
    edited["sellPrice"] = "1200";
    run("update_product", edited);

    const auto phoneLine = itemsOf(id)[0]["id"].get<std::int64_t>();
    nlohmann::json request = cart({});
    request["saleId"] = id;
    request["lines"] = {line(phone, 3, phoneLine), line(tablet, 1)};
    EXPECT_EQ(sell(request), id);

    const auto modified = record("sales", id);
    EXPECT_EQ(modified["date"], sold["date"]) << "the sale keeps its date";
    EXPECT_EQ(modified["shiftId"], shift) << "the sale moves to the open session";
    EXPECT_EQ(modified["totalAmount"], 3 * 1000 + 3500);
    EXPECT_EQ(modified["totalProfit"], 3 * 200 + 500);
    EXPECT_EQ(all("sales").size(), 1);
    EXPECT_EQ(run("invoice_document", {{"saleId", id}})["fileName"], "Facture_FAC-000001_A4.pdf");

    EXPECT_EQ(stockOf(phone), 17);
    EXPECT_EQ(stockOf(cable), 20);
    EXPECT_EQ(stockOf(tablet), 4);
    const auto items = itemsOf(id);
    ASSERT_EQ(items.size(), 2) << "the old lines are gone";
    EXPECT_EQ(items[0]["priceAtSale"], 1000);
    EXPECT_EQ(items[1]["priceAtSale"], 3500);

    const auto phoneMoves = movements(phone);
    const auto& back = phoneMoves[phoneMoves.size() - 2];
    EXPECT_EQ(back["type"], "ADJUST");
    EXPECT_EQ(back["comment"], "Modification vente #1 — retour ancienne ligne");
    EXPECT_EQ(back["quantityAdded"], 2);
    EXPECT_EQ(back["newStock"], 20);
    EXPECT_EQ(back["costPriceAtTime"], 800);
    EXPECT_EQ(phoneMoves.back()["comment"], "Vente modifiée #1");
    EXPECT_EQ(phoneMoves.back()["newStock"], 17);
    EXPECT_EQ(movements(cable).back()["comment"], "Modification vente #1 — retour ancienne ligne");

    const auto ledger = ledgerOf(id);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger[0]["amount"], 6500);
    EXPECT_EQ(ledger[0]["description"], "Vente modifiée #1");
    EXPECT_EQ(ledger[0]["shiftId"], shift);
}

// Catches: a credit sale turned into cash that keeps its debt or its customer's balance, or that
// gets no ledger entry.
TEST_F(SaleChanges, ACreditSaleModifiedIntoCashTakesItsDebtBack) {
    const auto rabe = customer("Rabe");
    const auto id = sell(onCredit(cart({{phone, 1}}), rabe));
    EXPECT_EQ(record("contacts", rabe)["balance"], 1000);
    nlohmann::json request = cart({{cable, 2}});
    request["saleId"] = id;
    request["customerId"] = rabe;
    sell(request);
    EXPECT_EQ(record("contacts", rabe)["balance"], 0);
    EXPECT_TRUE(all("credits").empty());
    ASSERT_EQ(ledgerOf(id).size(), 1);
    EXPECT_EQ(ledgerOf(id)[0]["amount"], 200);
    EXPECT_EQ(record("sales", id)["customerId"], rabe);
}

// Catches: the debt of sale 12 taken for sale 1's ("#1" is the start of "#12"), the stock not put
// back or put back without its movement, a ledger entry of another sale removed, a missing sale
// stopping the deletion of the others.
TEST_F(SaleChanges, DeletingSaleOneLeavesTheDebtOfSaleTwelve) {
    const auto rabe = customer("Rabe");
    const auto first = sell(onCredit(cart({{phone, 2}}), rabe));
    for (int i = 2; i <= 11; ++i) sell(cart({{cable, 1}}));
    const auto twelfth = sell(onCredit(cart({{tablet, 1}}), rabe));
    ASSERT_EQ(twelfth, 12);
    EXPECT_EQ(record("contacts", rabe)["balance"], 2000 + 3500);

    const auto deleted = run("delete_sales", {{"ids", {404, first, first}}});
    EXPECT_EQ(deleted["deleted"], nlohmann::json({first})) << "a missing or repeated sale is skipped";
    EXPECT_EQ(record("sales", first), nullptr);
    EXPECT_TRUE(itemsOf(first).empty());
    EXPECT_EQ(debtDescriptions(), std::vector<std::string>{"Vente à dette #12"});
    EXPECT_EQ(record("contacts", rabe)["balance"], 3500);
    EXPECT_EQ(stockOf(phone), 20);
    const auto back = movements(phone).back();
    EXPECT_EQ(back["type"], "ADJUST");
    EXPECT_EQ(back["comment"], "Suppression vente #1 — retour en stock");
    EXPECT_EQ(back["previousStock"], 18);
    EXPECT_EQ(back["newStock"], 20);
    EXPECT_EQ(all("financialTransactions").size(), 10) << "the cash sales keep their entries";

    run("delete_sales", {{"ids", {2, 3}}});
    EXPECT_EQ(all("financialTransactions").size(), 8);
    EXPECT_EQ(stockOf(cable), 20 - 8);
}

// Catches: a balance that goes below zero when part of the debt was already settled, and a debt
// whose description the owner lengthened left behind.
TEST_F(SaleChanges, DeletingACreditSaleFloorsTheBalanceAtZero) {
    const auto rabe = customer("Rabe");
    const auto id = sell(onCredit(cart({{tablet, 1}}), rabe));
    // Part of the debt was settled meanwhile, and its description completed by hand.
    setBalance(rabe, 500);
    store().transact([&](WriteTx& tx) {
        tx.update("credits", all("credits")[0]["id"].get<std::int64_t>(), {{"description", "Vente à dette #1 (acompte reçu)"}});
    });
    run("delete_sales", {{"ids", {id}}});
    EXPECT_EQ(record("contacts", rabe)["balance"], 0);
    EXPECT_TRUE(all("credits").empty());
}

// Catches: a product deleted since the sale making the deletion fail, or coming back to life.
TEST_F(SaleChanges, AProductDeletedSinceIsLeftAlone) {
    const auto id = sell(cart({{phone, 1}, {cable, 1}}));
    run("delete_product", {{"id", phone}});
    run("delete_sales", {{"ids", {id}}});
    EXPECT_FALSE(productExists(phone));
    EXPECT_EQ(stockOf(cable), 20);
}

struct DescriptionCase {
    const char* description;
    bool raisedBySaleOne;
};

// Catches: "#1" matching the debts of sales 10 to 19, a description the owner completed no longer
// recognised, a case-folded match.
TEST(SaleDebtDescription, NamesOnlyItsOwnSale) {
    const DescriptionCase cases[] = {
        {"Vente à dette #1", true},
        {"Vente à dette #12", false},
        {"Vente à dette #10", false},
        {"Vente à dette #1 - payée en deux fois", true},
        {"Report : Vente à dette #12 et Vente à dette #1", true},
        {"vente à dette #1", false},
        {"Vente à dette #1.", true},
    };
    for (const auto& c : cases) EXPECT_EQ(describesSaleDebt(c.description, 1), c.raisedBySaleOne) << c.description;
}

// Catches: a reopened line named after a deleted product, or without its fallbacks; a line's
// maximum that forgets the units this sale holds (its own lines of the product added up).
TEST_F(SaleChanges, AReopenedSaleComesBackAsItWasMade) {
    const auto rabe = customer("Rabe");
    auto request = onCredit(cart({{phone, 2}, {cable, 1}, {phone, 1}}), rabe);
    request["dueDay"] = "2026-02-01";
    const auto id = sell(request);
    run("delete_product", {{"id", cable}});
    // An old line without its prices falls back to the product's.
    store().transact([&](WriteTx& tx) {
        tx.insert("saleItems", {{"saleId", id}, {"productId", tablet}, {"quantity", 1}});
    });
    const auto reopened = run("sale_for_modification", {{"saleId", id}});
    EXPECT_EQ(reopened["customerId"], rabe);
    EXPECT_EQ(reopened["customerName"], "Rabe");
    EXPECT_EQ(reopened["isCredit"], true);
    EXPECT_EQ(reopened["paymentMethod"], "ESPECE");
    EXPECT_EQ(reopened["dueDay"], "2026-02-01");
    const auto& lines = reopened["lines"];
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0]["name"], "Galaxy S24");
    EXPECT_EQ(lines[0]["stock"], 17 + 3) << "the stock now and both lines of this sale";
    EXPECT_EQ(lines[2]["stock"], 20);
    EXPECT_EQ(lines[1]["name"], "Produit #" + std::to_string(cable));
    EXPECT_EQ(lines[1]["price"], 100);
    EXPECT_EQ(lines[1]["stock"], 1) << "a deleted product: only what this sale holds";
    EXPECT_EQ(lines[3]["price"], 3500);
    EXPECT_EQ(lines[3]["cost"], 3000);
    EXPECT_EQ(run("sale_for_modification", {{"saleId", 404}}), nullptr);
}

}  // namespace
}  // namespace koralis::testing
