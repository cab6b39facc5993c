// What an invoice is made of, read from a real store.
#include <gtest/gtest.h>

#include "core/sales/invoice_data.h"
#include "core/sales/tests/invoice_fixture.h"

namespace koralis {
namespace {

using testing::InvoiceFixture;
using testing::SaleSpec;

// Each test builds sales, contacts and configuration through the invoice fixture.
class LoadInvoiceData : public InvoiceFixture {};

// Sale ids start at 1: before any sale, id 1 has no invoice; after one sale, id 1 has one and id 2
// does not.
TEST_F(LoadInvoiceData, AMissingSaleHasNoInvoice) {
    EXPECT_FALSE(loadInvoiceData(app().store(), 1));
    addSale({{{"Écouteurs", 1, 5000}}});
    EXPECT_TRUE(loadInvoiceData(app().store(), 1));
    EXPECT_FALSE(loadInvoiceData(app().store(), 2));
}

TEST_F(LoadInvoiceData, TheInvoiceCustomer) {
    const auto full = addContact("Rasoa", "032 11 222 33", "Ambohijatovo");
    const auto bare = addContact("Hery", std::nullopt, std::nullopt);
    struct Case {
        std::string name;
        SaleSpec order;
        std::optional<InvoiceCustomer> expected;
    };
    // Builds a one-line sale, then lets each case change its customer fields.
    auto sale = [](auto&& edit) {
        SaleSpec order;
        order.lines = {{"Écouteurs", 1, 5000}};
        edit(order);
        return order;
    };
    // A contact's details win over walk-in ones. Id 999 names no contact, so those sales fall back
    // to their walk-in texts. A phone or address alone gets the walk-in name "Client de passage".
    // Empty texts, and no customer at all, give no invoice customer.
    const std::vector<Case> cases = {
        {"a contact", sale([&](SaleSpec& s) { s.customerId = full; }),
         InvoiceCustomer{"Rasoa", "032 11 222 33", "Ambohijatovo"}},
        {"a contact without details", sale([&](SaleSpec& s) { s.customerId = bare; }),
         InvoiceCustomer{"Hery", "", ""}},
        {"a contact wins over walk-in details",
         sale([&](SaleSpec& s) { s.customerId = full, s.walkInName = "Autre"; }),
         InvoiceCustomer{"Rasoa", "032 11 222 33", "Ambohijatovo"}},
        {"a deleted contact falls back to the walk-in details",
         sale([](SaleSpec& s) { s.customerId = 999, s.walkInName = "Lova"; }),
         InvoiceCustomer{"Lova", "", ""}},
        {"a walk-in phone alone", sale([](SaleSpec& s) { s.walkInPhone = "034 00 111 22"; }),
         InvoiceCustomer{"Client de passage", "034 00 111 22", ""}},
        {"a walk-in address alone", sale([](SaleSpec& s) { s.walkInAddress = "Ivandry"; }),
         InvoiceCustomer{"Client de passage", "", "Ivandry"}},
        {"empty walk-in texts count as none",
         sale([](SaleSpec& s) { s.walkInName = "", s.walkInPhone = "", s.walkInAddress = ""; }),
         std::nullopt},
        {"no customer at all", sale([](SaleSpec&) {}), std::nullopt},
        {"a deleted contact and nothing else", sale([](SaleSpec& s) { s.customerId = 999; }),
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = loadInvoiceData(app().store(), addSale(c.order));
        ASSERT_TRUE(data);
        // Presence is asserted first so the field checks never read an empty optional.
        ASSERT_EQ(data->customer.has_value(), c.expected.has_value());
        if (!c.expected) continue;
        EXPECT_EQ(data->customer->name, c.expected->name);
        EXPECT_EQ(data->customer->phone, c.expected->phone);
        EXPECT_EQ(data->customer->address, c.expected->address);
    }
}

TEST_F(LoadInvoiceData, LinesInStoreOrderWithTheirProductNames) {
    // The second line has an empty product name, which the invoice shows as "Produit inconnu". The
    // second sale checks that only this sale's lines are read. The first sale's id 1 gives the
    // invoice number "FAC-000001".
    const auto first = addSale({{{"Écouteurs", 2, 5000}, {"", 1, 70000}, {"Chargeur", 1, 9000}}});
    addSale({{{"Autre vente", 1, 1000}}});
    const auto data = loadInvoiceData(app().store(), first);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->lines.size(), 3u);
    EXPECT_EQ(data->lines[0].productName, "Écouteurs");
    EXPECT_EQ(data->lines[0].item.quantity, 2);
    EXPECT_EQ(data->lines[1].productName, "Produit inconnu");
    EXPECT_EQ(data->lines[1].item.priceAtSale, 70000);
    EXPECT_EQ(data->lines[2].productName, "Chargeur");
    EXPECT_EQ(data->invoiceNumber, "FAC-000001");
}

// Without any record the shop texts take one set of default values; with a record lacking a field,
// or holding an empty text, the expected texts vary by case. Only the first record counts.
TEST_F(LoadInvoiceData, ConfigurationAndItsStandIns) {
    struct Case {
        std::string name;
        std::vector<nlohmann::json> configs;  // in store order
        double vatRate;
        std::string shopName, shopAddress, shopPhone;
    };
    const std::vector<Case> cases = {
        {"none", {}, 0, "ZUZORIZ KORALIS", "Antananarivo, Madagascar", ""},
        {"the first record counts",
         {{{"shopName", "Premier"}, {"tvaPercentage", 20}, {"shopPhone", "020 22"}},
          {{"shopName", "Second"}, {"tvaPercentage", 5}}},
         20,
         "Premier",
         "Lot II A 45, Analakely",
         "020 22"},
        {"empty texts and no rate",
         {{{"shopName", ""}, {"shopAddress", ""}}},
         0,
         "ZUZORIZ KORALIS",
         "Antananarivo, Madagascar",
         ""},
        {"a rate of zero",
         {{{"tvaPercentage", 0}}},
         0,
         "Boutique Éloïse",
         "Lot II A 45, Analakely",
         ""},
        {"a fractional rate",
         {{{"tvaPercentage", 5.5}}},
         5.5,
         "Boutique Éloïse",
         "Lot II A 45, Analakely",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The configuration table is cleared for each case so earlier cases leave no record
        // behind; each case then reads a sale of its own.
        app().store().transact([](WriteTx& tx) { tx.clear("config"); });
        for (const auto& config : c.configs) configure(config);
        const auto data = loadInvoiceData(app().store(), addSale({{{"Écouteurs", 1, 5000}}}));
        ASSERT_TRUE(data);
        // A configuration is loaded exactly when some record was stored.
        EXPECT_EQ(data->config.has_value(), !c.configs.empty());
        // A missing or zero rate reads as 0, and a fractional rate such as 5.5 is kept as it is.
        EXPECT_EQ(data->vatRate, c.vatRate);
        EXPECT_EQ(data->shopName(), c.shopName);
        EXPECT_EQ(data->shopAddress(), c.shopAddress);
        EXPECT_EQ(data->shopPhone(), c.shopPhone);
    }
}

}  // namespace
}  // namespace koralis
