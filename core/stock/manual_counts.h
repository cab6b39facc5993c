#pragma once
// The manual inventory's log: a physical count of one product, named by text, beside the quantity
// the application expected. Counting never changes the stock.
#include <cstdint>
#include <string>

#include "core/stock/form_fields.h"
#include "core/store/records.h"
#include "core/store/store.h"

namespace koralis {

// The form "Saisie inventaire manuel" as the page holds it.
struct ManualCountForm {
    std::string day;  // YYYY-MM-DD; empty stands for today (UTC), the form's own default
    std::string productName;
    std::string category;
    NumberField theoreticalQty;  // empty → 0
    NumberField physicalQty;     // required
    std::string comment;
};

// Adds the count (difference = physical − theoretical; texts trimmed, absent when empty). Refuses
// with the form's French messages an empty name or a physical quantity that is not a number, and
// a quantity beyond the shop's QUANTITY_LIMIT.
ManualInventory addManualCount(Store& store, const ManualCountForm& form);

// Returns false when the line did not exist.
bool deleteManualCount(Store& store, std::int64_t id);

}  // namespace koralis
