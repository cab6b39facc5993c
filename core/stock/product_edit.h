#pragma once
// Correcting a product and its stock in one step (the edit dialog). The new stock is the stock
// the dialog opened with plus the signed quantity typed; a rise is a new entry line ("IN") on
// the chosen day, a fall is a correction ("ADJUST") that states the true stock.
#include <cstdint>
#include <string>
#include <vector>

#include "core/stock/form_fields.h"
#include "core/store/store.h"

namespace koralis {

struct ProductEditForm {
    std::int64_t productId = 0;
    double openingStock = 0;  // the product's stock when the dialog opened
    std::string entryDay;     // "Date nouvelle entrée", YYYY-MM-DD
    std::string name;
    NumberField quantity;
    ProductFormFields fields;
    // Runs the checks only: the dialog asks them before its question, and the rules stay here.
    bool checkOnly = false;
};

struct ProductEditResult {
    std::vector<std::int64_t> movementIds;  // in the order written
};

// Checks the form (French UserError texts, in the dialog's order), then updates the product and
// writes its movements in one transaction. The confirmation has been asked by the page before.
ProductEditResult updateProduct(Store& store, const ProductEditForm& form);

}  // namespace koralis
