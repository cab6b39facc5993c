#pragma once
// The supplier purchase order: composed from what the stock screen's panel holds. Nothing of it
// is stored; the order exists only as the file the user saves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/documents/document_file.h"

namespace koralis {

struct PurchaseOrderSupplier {
    std::string name;
    std::optional<std::string> phone;
    std::optional<std::string> address;
};

struct PurchaseOrderLine {
    std::string name;
    std::string category;
    std::optional<std::string> brand;
    std::optional<std::string> model;
    double currentStock = 0;  // when the line was made
    double quantity = 0;
    double unitPrice = 0;  // estimated buying price
};

struct PurchaseOrder {
    PurchaseOrderSupplier supplier;
    std::vector<PurchaseOrderLine> lines;
};

std::vector<std::uint8_t> renderPurchaseOrder(const PurchaseOrder& order);

// Refuses (UserError) a line whose quantity or unit price, or an order whose total, passes the
// shop's limits: the figures come from the page as typed.
void checkWithinShopLimits(const std::vector<PurchaseOrderLine>& lines);

// "bon-de-commande-{supplier}.pdf". An order without supplier or without lines, or beyond the
// shop's limits, is a UserError.
DocumentFile purchaseOrderDocument(const PurchaseOrder& order);

}  // namespace koralis
