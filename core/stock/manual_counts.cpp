#include "core/stock/manual_counts.h"

#include <cmath>

#include "core/api/errors.h"
#include "core/common/dates.h"
#include "core/common/limits.h"
#include "core/common/text.h"

namespace koralis {
namespace {

// The day of the count. The date field may be emptied: the count is then of today, as the field
// proposes, rather than a line without a date that the log could never show.
Instant countDay(std::string_view day) {
    const std::string text = trimText(day);
    const auto start = utcDayStart(text.empty() ? todayUtcDayText() : text);
    if (!start) throw UserError("La date de l'inventaire est invalide.");
    return *start;
}

}  // namespace

ManualInventory addManualCount(Store& store, const ManualCountForm& form) {
    ManualInventory line;
    line.productName = trimText(form.productName);
    if (line.productName.empty()) throw UserError("Nom du produit obligatoire.");
    line.physicalQty = form.physicalQty.empty ? NAN : form.physicalQty.value;
    if (!std::isfinite(line.physicalQty)) throw UserError("Quantité physique invalide.");
    line.theoreticalQty = quantityFieldValue(form.theoreticalQty);
    // The page's number field gives nothing else; a text that is not a number would be stored as
    // a difference nobody can read.
    if (!std::isfinite(line.theoreticalQty)) throw UserError("Quantité théorique invalide.");
    checkWithinLimit(line.physicalQty, QUANTITY_LIMIT, "La quantité physique");
    checkWithinLimit(line.theoreticalQty, QUANTITY_LIMIT, "La quantité théorique");
    line.date = countDay(form.day);
    line.category = presentText(form.category);
    line.difference = line.physicalQty - line.theoreticalQty;
    line.comment = presentText(form.comment);
    line.id = store.transact([&](WriteTx& tx) { return tx.insert(line); });
    return line;
}

bool deleteManualCount(Store& store, std::int64_t id) {
    return store.transact([&](WriteTx& tx) { return tx.remove(ManualInventory::TABLE, id); });
}

}  // namespace koralis
