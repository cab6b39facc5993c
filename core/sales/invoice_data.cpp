/*
 * Gathers what one sale's invoice prints: loadInvoiceData reads the sale, then its customer, its
 * lines with product names, the first configuration record, the invoice number and the VAT rate;
 * the shop text methods fall back to fixed texts when the configuration is absent or leaves them
 * empty.
 */
#include "core/sales/invoice_data.h"

#include "core/common/invoice_number.h"
#include "core/store/store.h"

namespace koralis {
namespace {

// An absent text and an empty one both count as not typed.
bool filled(const std::optional<std::string>& text) {
    return text && !text->empty();
}

std::optional<InvoiceCustomer> invoiceCustomer(Store& store, const Sale& sale) {
    // A customerId whose contact is gone falls through to the walk-in details instead of failing.
    if (sale.customerId) {
        if (const auto contact = store.get<Contact>(*sale.customerId)) {
            return InvoiceCustomer{contact->name, contact->phone.value_or(""),
                                   contact->address.value_or("")};
        }
    }
    // A walk-in customer counts as soon as one of the three details was typed.
    if (filled(sale.walkInCustomerName) || filled(sale.walkInCustomerPhone) ||
        filled(sale.walkInCustomerAddress)) {
        // With only a phone typed, the name becomes WALK_IN_CUSTOMER and the address stays empty.
        return InvoiceCustomer{
            filled(sale.walkInCustomerName) ? *sale.walkInCustomerName : WALK_IN_CUSTOMER,
            sale.walkInCustomerPhone.value_or(""), sale.walkInCustomerAddress.value_or("")};
    }
    // No contact and no detail typed: the invoice names no customer.
    return std::nullopt;
}

}  // namespace

std::string InvoiceData::shopName() const {
    return config && !config->shopName.empty() ? config->shopName : "ZUZORIZ KORALIS";
}

std::string InvoiceData::shopAddress() const {
    return config && !config->shopAddress.empty() ? config->shopAddress
                                                  : "Antananarivo, Madagascar";
}

std::string InvoiceData::shopPhone() const {
    // No fallback text: an empty configured phone and a missing configuration both give an empty
    // phone.
    return config ? config->shopPhone : "";
}

std::optional<InvoiceData> loadInvoiceData(Store& store, std::int64_t saleId) {
    auto sale = store.get<Sale>(saleId);
    if (!sale) return std::nullopt;
    InvoiceData data;
    data.sale = std::move(*sale);
    data.customer = invoiceCustomer(store, data.sale);
    // Lines come through the saleId index; a line whose product was deleted is named
    // UNKNOWN_PRODUCT.
    ReadQuery items;
    items.index = "saleId";
    items.equals = saleId;
    for (auto& item : store.read<SaleItem>(items)) {
        const auto product = store.get<Product>(item.productId);
        data.lines.push_back(
            InvoiceLine{item, product ? product->name : UNKNOWN_PRODUCT});
    }
    ReadQuery firstConfig;
    firstConfig.limit = 1;
    if (auto configs = store.read<Config>(firstConfig); !configs.empty()) {
        data.config = std::move(configs.front());
    }
    data.invoiceNumber = invoiceNumber(saleId);
    // 0 both without a configuration and when tvaPercentage is absent.
    data.vatRate = data.config ? data.config->tvaPercentage.value_or(0) : 0;
    return data;
}

}  // namespace koralis
