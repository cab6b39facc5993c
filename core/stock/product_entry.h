#pragma once
// Goods coming into the shop: a new product, or a replenishment of the product that already has
// that name (ignoring letter case). Either way one "IN" movement dated on the entry day, so that
// every arrival stays its own line in the entry history.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/stock/form_fields.h"
#include "core/store/store.h"

namespace koralis {

struct ProductEntryForm {
    std::string entryDay;  // YYYY-MM-DD
    std::string name;
    NumberField quantity;
    ProductFormFields fields;
};

struct ProductEntryResult {
    std::int64_t productId = 0;
    std::int64_t movementId = 0;
    bool replenished = false;
    // For a replenishment: what the user is told (old stock + quantity = new stock).
    std::optional<std::string> message;
};

// Checks the form (French UserError texts), then writes the product and its movement in one
// transaction. The confirmation has been asked by the page before.
ProductEntryResult enterProduct(Store& store, const ProductEntryForm& form);

}  // namespace koralis
