/*
 * Writes invoice test records straight through the store and runs the real invoice command over
 * them. configure stores the shop's settings, addContact a client, and addSale a sale with its
 * lines in one transaction; invoice then turns a sale id into the document's bytes. A test writes
 * its records before calling invoice, since the command reads them from the store.
 */
#pragma once
// A shop in a temporary folder with the records an invoice is made from, written through the
// real store, and the real command table over it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/api/tests/app_test.h"

namespace koralis::testing {

struct LineSpec {
    std::string product;  // empty: a product that was deleted since
    double quantity = 1;
    double price = 0;
};

struct SaleSpec {
    std::vector<LineSpec> lines;
    double total = 0;  // 0: the sum of the lines
    std::string paymentMethod = "ESPECE";
    bool isCredit = false;
    std::optional<std::string> dueDate;  // ISO text
    std::optional<std::int64_t> customerId;
    std::optional<std::string> walkInName, walkInPhone, walkInAddress;
    std::string date = "2025-12-14T06:05:00.000Z";
};

class InvoiceFixture : public AppTest {
  protected:
    void configure(const nlohmann::json& fields) {
        nlohmann::json config = {{"shopName", "Boutique Éloïse"},
                                 {"shopAddress", "Lot II A 45, Analakely"},
                                 {"shopPhone", ""},
                                 {"shopNIF", ""},
                                 {"shopSTAT", ""},
                                 {"currency", "Ar"},
                                 {"logo", ""}};
        // Keys in fields replace the defaults and new keys are added, so a test names only the
        // settings it changes.
        config.update(fields);
        // Each call inserts a further config record rather than editing one.
        store().transact([&](WriteTx& tx) { tx.insert("config", config); });
    }

    std::int64_t addContact(const std::string& name, std::optional<std::string> phone,
                            std::optional<std::string> address) {
        Contact contact;
        contact.name = name;
        contact.type = "CLIENT";
        contact.phone = std::move(phone);
        contact.address = std::move(address);
        return store().transact([&](WriteTx& tx) { return tx.insert(contact); });
    }

    std::int64_t addSale(const SaleSpec& spec) {
        return store().transact([&](WriteTx& tx) {
            Sale sale;
            // spec.date must be a text parseInstant accepts, since its result is dereferenced
            // unchecked.
            sale.date = *parseInstant(spec.date);
            sale.customerId = spec.customerId;
            sale.walkInCustomerName = spec.walkInName;
            sale.walkInCustomerPhone = spec.walkInPhone;
            sale.walkInCustomerAddress = spec.walkInAddress;
            sale.paymentMethod = spec.paymentMethod;
            sale.isCredit = spec.isCredit;
            // The due date is stored as the sale's paymentDate.
            if (spec.dueDate) sale.paymentDate = parseInstant(*spec.dueDate);
            sale.shiftId = 1;
            double sum = 0;
            for (const auto& line : spec.lines) sum += line.price * line.quantity;
            sale.totalAmount = spec.total > 0 ? spec.total : sum;
            // The sale is inserted before its items so that each item can carry its id.
            const auto saleId = tx.insert(sale);
            for (const auto& line : spec.lines) {
                SaleItem item;
                item.saleId = saleId;
                // Each named line inserts its own product, so two lines with one name make two
                // products; an empty name points at id 999999, for which no product is written.
                item.productId =
                    line.product.empty() ? 999999 : addProduct(tx, line.product, line.price);
                item.quantity = line.quantity;
                item.priceAtSale = line.price;
                tx.insert(item);
            }
            return saleId;
        });
    }

    // Runs invoice_document and hands back its bytes (the test fails on a refusal).
    std::vector<std::uint8_t> invoice(std::int64_t saleId, const std::string& format) {
        const auto outcome =
            app_->invoke("invoice_document", {{"saleId", saleId}, {"format", format}});
        EXPECT_TRUE(outcome.ok) << outcome.error;
        // EXPECT_TRUE lets the test go on after a refusal, so callers then get an empty vector.
        if (!outcome.ok) return {};
        return outcome.value["bytes"].get_binary();
    }

  private:
    static std::int64_t addProduct(WriteTx& tx, const std::string& name, double price) {
        Product product;
        product.name = name;
        product.category = "Téléphones portables";
        product.sellPrice = price;
        // The buying price is 80% of the selling price, so a price of 1000 gives 800.
        product.buyPrice = price * 0.8;
        return tx.insert(product);
    }

};

}  // namespace koralis::testing
