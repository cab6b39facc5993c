// Recording a sale: what each kind of sale writes, the stock rules over the lines of one product,
// and the refusals that must leave every table as it was.
#include <functional>

#include "core/sales/tests/sales_fixture.h"

namespace koralis::testing {
namespace {

class SaleValidation : public SalesShop {
protected:
    void SetUp() override {
        phone = stocked("Galaxy S24", 20, 800, 1000);
        cable = stocked("Câble USB-C", 20, 50, 100, "Accessoires pour téléphone");
        shift = openShift();
    }
    // Two phones and a cable: 2100 Ar, of which 450 Ar profit.
    nlohmann::json twoPhonesAndACable() { return cart({{phone, 2}, {cable, 1}}); }

    std::int64_t phone = 0, cable = 0, shift = 0;
};

struct WriteCase {
    const char* kind;
    nlohmann::json panel;  // merged into the request
    int ledgerEntries;
    int debts;
    int newContacts;
    nlohmann::json saleFields;              // the sale holds these
    std::vector<const char*> absentFields;  // and not these
    const char* fault;
};

// Catches: a sale on credit that also writes income (or cash that raises a debt), walk-in fields
// kept on a sale whose walk-in customer became a contact, untrimmed or empty texts stored, an empty
// mobile-money reference dropped (or a cash sale given one), a credit sale stored as mobile money,
// a due date kept without credit, the wrong totals, profits per unit instead of per line, the
// stock lowered without its movement or with the wrong figures.
TEST_F(SaleValidation, EachKindOfSaleWritesWhatItMust) {
    const WriteCase cases[] = {
        {"cash", nlohmann::json::object(), 1, 0, 0, {{"paymentMethod", "ESPECE"}, {"isCredit", false}},
         {"paymentRef", "customerId", "walkInCustomerName", "walkInCustomerPhone", "walkInCustomerAddress", "paymentDate"},
         "cash"},
        {"cash to a walk-in", {{"walkInName", "  Rabe  "}, {"walkInPhone", " "}, {"walkInAddress", "Anosy "}, {"dueDay", "2026-01-15"}},
         1, 0, 0, {{"walkInCustomerName", "Rabe"}, {"walkInCustomerAddress", "Anosy"}},
         {"walkInCustomerPhone", "customerId", "paymentDate"}, "walk-in fields"},
        {"mobile money, no reference", {{"paymentMethod", "MOBILE_MONEY"}, {"paymentRef", ""}}, 1, 0, 0,
         {{"paymentMethod", "MOBILE_MONEY"}, {"paymentRef", ""}}, {}, "an empty reference"},
        {"mobile money", {{"paymentMethod", "MOBILE_MONEY"}, {"paymentRef", " MP240 "}}, 1, 0, 0,
         {{"paymentRef", " MP240 "}}, {}, "the reference as typed"},
        {"credit to a walk-in",
         {{"isCredit", true}, {"walkInName", " Hery "}, {"walkInPhone", "034 11"}, {"walkInAddress", ""}, {"dueDay", "2026-01-15"}},
         0, 1, 1, {{"paymentMethod", "ESPECE"}, {"isCredit", true}, {"paymentDate", "2026-01-15T00:00:00.000Z"}},
         {"walkInCustomerName", "walkInCustomerPhone", "walkInCustomerAddress", "paymentRef"}, "credit to a walk-in"},
        {"credit asked with mobile money", {{"isCredit", true}, {"paymentMethod", "MOBILE_MONEY"}, {"paymentRef", "MP1"}, {"walkInName", "Lova"}},
         0, 1, 1, {{"paymentMethod", "ESPECE"}}, {"paymentRef", "paymentDate"}, "credit as mobile money"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto before = snapshot();
        nlohmann::json request = twoPhonesAndACable();
        request.update(c.panel);
        const auto id = sell(request);
        const auto sale = record("sales", id);

        EXPECT_EQ(sale["totalAmount"], 2100) << c.fault;
        EXPECT_EQ(sale["totalProfit"], 450) << c.fault;
        EXPECT_EQ(sale["shiftId"], shift);
        for (const auto& [field, value] : c.saleFields.items()) EXPECT_EQ(sale[field], value) << field << ": " << c.fault;
        for (const char* field : c.absentFields) EXPECT_FALSE(sale.contains(field)) << field << ": " << c.fault;

        EXPECT_EQ(static_cast<int>(all("financialTransactions").size() - before.at("financialTransactions").size()), c.ledgerEntries) << c.fault;
        EXPECT_EQ(static_cast<int>(all("credits").size() - before.at("credits").size()), c.debts) << c.fault;
        EXPECT_EQ(static_cast<int>(all("contacts").size() - before.at("contacts").size()), c.newContacts) << c.fault;

        // The lines, the stock and its movements, whatever the payment.
        const auto items = store().read(ReadQuery{"saleItems", "saleId", id});
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0]["productId"], phone);
        EXPECT_EQ(items[0]["quantity"], 2);
        EXPECT_EQ(items[0]["priceAtSale"], 1000);
        EXPECT_EQ(items[0]["costAtSale"], 800);
        EXPECT_EQ(items[0]["profitAtSale"], 400) << "the profit of the whole line";
        const double phoneBefore = before.at("products")[0]["currentStock"].get<double>();
        EXPECT_EQ(stockOf(phone), phoneBefore - 2);
        const auto moves = movements(phone);
        const auto& out = moves.back();
        EXPECT_EQ(out["type"], "OUT");
        EXPECT_EQ(out["quantityAdded"], 2);
        EXPECT_EQ(out["previousStock"], phoneBefore);
        EXPECT_EQ(out["newStock"], phoneBefore - 2);
        EXPECT_EQ(out["costPriceAtTime"], 800);
        EXPECT_EQ(out["comment"], "Vente #" + std::to_string(id));
        EXPECT_EQ(out["date"], sale["date"]);

        if (c.ledgerEntries) {
            const auto entry = all("financialTransactions").back();
            EXPECT_EQ(entry["type"], "RECETTE");
            EXPECT_EQ(entry["category"], "VENTE");
            EXPECT_EQ(entry["amount"], 2100);
            EXPECT_EQ(entry["description"], "Vente #" + std::to_string(id));
            EXPECT_EQ(entry["referenceId"], id);
            EXPECT_EQ(entry["referenceType"], "SALE");
            EXPECT_EQ(entry["shiftId"], shift);
        }
        if (c.newContacts) {
            const auto customer = all("contacts").back();
            EXPECT_EQ(sale["customerId"], customer["id"]) << c.fault;
            EXPECT_EQ(customer["type"], "CLIENT");
            EXPECT_EQ(customer["balance"], 2100) << "the new customer owes the sale";
            EXPECT_EQ(customer["name"], c.panel["walkInName"].get<std::string>() == " Hery " ? "Hery" : "Lova");
            EXPECT_FALSE(customer.contains("address")) << "an empty walk-in address stored";
        }
        if (c.debts) {
            const auto debt = all("credits").back();
            EXPECT_EQ(debt["type"], "CREDIT_CLIENT");
            EXPECT_EQ(debt["contactId"], sale["customerId"]);
            EXPECT_EQ(debt["amount"], 2100);
            EXPECT_EQ(debt["originalAmount"], 2100);
            EXPECT_EQ(debt["status"], "PENDING");
            EXPECT_EQ(debt["description"], "Vente à dette #" + std::to_string(id));
            EXPECT_EQ(debt.contains("dueDate"), sale.contains("paymentDate"));
            EXPECT_FALSE(debt.contains("remainingAmount")) << "a new debt has no remainder yet";
            EXPECT_FALSE(debt.contains("paymentHistory"));
        }
    }
}

// Catches: the balance of a registered customer replaced by the sale's total instead of raised.
TEST_F(SaleValidation, CreditRaisesARegisteredCustomersBalance) {
    const auto customer = run("add_contact", {{"name", "Rakoto"}, {"type", "CLIENT"}})["id"].get<std::int64_t>();
    setBalance(customer, 5000);
    auto request = twoPhonesAndACable();
    request.update({{"isCredit", true}, {"customerId", customer}, {"walkInName", "ignoré"}});
    const auto id = sell(request);
    EXPECT_EQ(record("contacts", customer)["balance"], 7100);
    EXPECT_EQ(record("sales", id)["customerId"], customer);
    EXPECT_FALSE(record("sales", id).contains("walkInCustomerName"));
    EXPECT_EQ(all("contacts").size(), 1) << "a registered customer needs no new contact";
}

struct StockCase {
    double stock;
    std::vector<double> lines;  // quantities of one product, one line each
    std::string refusal;        // empty: sold
    const char* fault;
};

// Catches: lines of one product each checked against the stock as it was before the sale (so two
// lines of 2 pass a stock of 3), a shortage that keeps the lines written before it, a stock
// allowed below zero, the message naming another figure than the stock left.
TEST_F(SaleValidation, LinesOfOneProductShareItsStock) {
    const StockCase cases[] = {
        {2, {1, 1}, "", "two lines of a product with stock 2"},
        {2, {1, 1, 1}, "Stock insuffisant pour Pixel 8. Stock disponible: 0", "a third line of it"},
        {3, {2, 2}, "Stock insuffisant pour Pixel 8. Stock disponible: 1", "lines checked against the stock left"},
        {1.5, {1, 0.5}, "", "fractions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const auto product = stocked("Pixel 8", c.stock, 700, 900);
        nlohmann::json request = cart({});
        for (double quantity : c.lines) request["lines"].push_back({{"productId", product}, {"quantity", quantity}});
        const auto before = snapshot();
        if (c.refusal.empty()) {
            sell(request);
            EXPECT_EQ(stockOf(product), 0);
            const auto moves = movements(product);
            ASSERT_EQ(moves.size(), 1 + c.lines.size());
            EXPECT_EQ(moves[1]["newStock"], moves[2]["previousStock"]) << "the second line starts from the first's stock";
        } else {
            EXPECT_EQ(refusal("validate_sale", request), c.refusal);
            EXPECT_EQ(snapshot(), before) << "a refused sale left something behind";
        }
        run("delete_product", {{"id", product}});
    }
}

struct RefusalCase {
    const char* situation;
    std::function<nlohmann::json()> request;
    std::string refusal;
};

// Catches: a refusal that leaves half a sale behind (the walk-in's new contact, a modified sale's
// lines already put back in stock, its ledger entry already taken back), a sale recorded without a
// cash session or without the walk-in's name that its debt needs, and quantities, totals or
// balances past the shop's limits written where a double no longer keeps them exact.
TEST_F(SaleValidation, RefusalsLeaveEveryTableAsItWas) {
    const auto first = sell(twoPhonesAndACable());
    const auto luxury = stocked("Montre sertie", 5, 500'000'000'000, 600'000'000'000);
    const auto rich = run("add_contact", {{"name", "Rasoa"}, {"type", "CLIENT"}})["id"].get<std::int64_t>();
    setBalance(rich, 900'000'000'000);
    const RefusalCase cases[] = {
        {"credit for a walk-in named with blanks",
         [this] { auto r = twoPhonesAndACable(); r.update({{"isCredit", true}, {"walkInName", "   "}}); return r; },
         "Veuillez saisir au moins le nom du client de passage pour activer le dette client."},
        {"a shortage in a credit sale for a walk-in",
         [this] { auto r = cart({{phone, 99}}); r.update({{"isCredit", true}, {"walkInName", "Hery"}}); return r; },
         "Stock insuffisant pour Galaxy S24. Stock disponible: 18"},
        {"a shortage in a modification",
         [this, first] { auto r = cart({{cable, 1}, {phone, 99}}); r["saleId"] = first; return r; },
         "Stock insuffisant pour Galaxy S24. Stock disponible: 20"},
        {"a quantity past what a shop holds",
         [this] { return cart({{cable, 2e9}}); },
         "La quantité d'une ligne dépasse la limite de la boutique (1.000.000.000 au plus). Vérifiez la saisie."},
        {"a line worth more than a shop's amounts",
         [luxury] { return cart({{luxury, 2}}); },
         "Le montant d'une ligne dépasse la limite de la boutique (1.000.000.000.000 Ar au plus). Vérifiez la saisie."},
        {"lines each within the limit whose total is not",
         [luxury] { return cart({{luxury, 1}, {luxury, 1}}); },
         "Le total de la vente dépasse la limite de la boutique (1.000.000.000.000 Ar au plus). Vérifiez la saisie."},
        {"a debt raising the customer's balance past the limit",
         [luxury, rich] { auto r = cart({{luxury, 1}}); r.update({{"isCredit", true}, {"customerId", rich}}); return r; },
         "Le solde du client dépasse la limite de la boutique (1.000.000.000.000 Ar au plus). Vérifiez la saisie."},
        {"a modified sale deleted meanwhile",
         [this] { auto r = twoPhonesAndACable(); r["saleId"] = 404; return r; },
         "Vente introuvable pour modification."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        const auto before = snapshot();
        EXPECT_EQ(refusal("validate_sale", c.request()), c.refusal) << c.situation;
        EXPECT_EQ(snapshot(), before) << c.situation;
    }
    run("close_shift");
    const auto before = snapshot();
    EXPECT_EQ(refusal("validate_sale", twoPhonesAndACable()), "Veuillez d'abord ouvrir une recette.");
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace koralis::testing
