#pragma once
// What an invoice of one sale prints, gathered from the store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/store/records.h"

namespace koralis {

class Store;

// The customer the invoice names: the sale's contact, or the walk-in customer's details.
struct InvoiceCustomer {
    std::string name;
    std::string phone;    // empty when unknown
    std::string address;  // empty when unknown
};

struct InvoiceLine {
    SaleItem item;
    std::string productName;  // "Produit inconnu" once the product is deleted
};

struct InvoiceData {
    Sale sale;
    std::optional<InvoiceCustomer> customer;
    std::vector<InvoiceLine> lines;  // in store order
    std::optional<Config> config;    // the first configuration record
    std::string invoiceNumber;
    double vatRate = 0;  // percent; 0 when not configured

    // The shop's texts, with their stand-ins when the configuration leaves them empty.
    std::string shopName() const;
    std::string shopAddress() const;
    std::string shopPhone() const;  // empty: no phone line
};

inline constexpr const char* UNKNOWN_PRODUCT = "Produit inconnu";
inline constexpr const char* WALK_IN_CUSTOMER = "Client de passage";

// nullopt when the sale does not exist.
std::optional<InvoiceData> loadInvoiceData(Store& store, std::int64_t saleId);

}  // namespace koralis
