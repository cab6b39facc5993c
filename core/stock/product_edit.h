#pragma once
// Correcting a product and its stock in one step (the edit dialog). The new stock is the stored
// stock plus the signed quantity typed, the stored stock being read inside the save's
// transaction: a dialog left open while a sale or another dialog changed the stock adds its
// quantity to what is there now, never to what it saw (which would silently undo the other
// change). A rise is a new entry line ("IN") on the chosen day, a fall is a correction
// ("ADJUST") that states the true stock.
#include <cstdint>
#include <string>
#include <vector>

#include "core/stock/form_fields.h"
#include "core/store/store.h"

namespace koralis {

struct ProductEditForm {
    std::int64_t productId = 0;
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
