/*
 * Deletes sales in one transaction: for each sale still present, in the order given, its lines go
 * back to stock with a comment naming it, its money is undone, then its record is removed and its
 * id kept.
 */
#include "core/sales/sale_deletion.h"

#include <string>

#include "core/sales/sale_undo.h"

namespace koralis {

std::vector<std::int64_t> deleteSales(Store& store, const std::vector<std::int64_t>& saleIds, Instant now) {
    return store.transact([&](WriteTx& tx) {
        std::vector<std::int64_t> deleted;
        for (const auto id : saleIds) {
            // Also skips an identifier given twice.
            const auto sale = tx.store().get<Sale>(id);
            if (!sale) continue;
            returnSaleLines(tx, id, "Suppression vente #" + std::to_string(id) + " — retour en stock", now);
            undoSaleMoney(tx, *sale);
            tx.remove(Sale::TABLE, id);
            deleted.push_back(id);
        }
        return deleted;
    });
}

}  // namespace koralis
