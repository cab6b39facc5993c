/*
 * Deletes stock data, each call in one transaction. deleteProduct removes a product together with
 * all its movements. deleteStockEntries removes the chosen movements and then has recomputeStock
 * rebuild the stock of each product they belonged to.
 */
#include "core/stock/stock_deletions.h"

#include <string>
#include <unordered_set>

#include "core/stock/stock_recompute.h"

namespace koralis {

bool deleteProduct(Store& store, std::int64_t productId) {
    return store.transact([&](WriteTx& tx) {
        // An unknown id returns false and removes nothing.
        if (!tx.store().get("products", productId)) return false;
        // The movements go before the product, so none is left pointing at a removed product.
        tx.removeWhere("stockMovements", "productId", productId);
        tx.remove("products", productId);
        return true;
    });
}

StockEntriesDeletion deleteStockEntries(Store& store, const std::vector<std::int64_t>& movementIds) {
    return store.transact([&](WriteTx& tx) {
        StockEntriesDeletion result;
        std::vector<std::int64_t> existing;
        std::unordered_set<std::int64_t> seenMovements, seenProducts;
        auto& owner = tx.db().cached("SELECT productId FROM stockMovements WHERE id = ?");
        for (auto id : movementIds) {
            // The cached statement is reused for each id, so it is reset before every bind.
            owner.reset();
            owner.bind(1, id);
            // Unknown ids and repeats are skipped, so each movement counts once: ids [5, 5, 9]
            // with 9 missing give deleted 1.
            if (!owner.step()) continue;
            if (!seenMovements.insert(id).second) continue;
            existing.push_back(id);
            const std::int64_t productId = owner.integer(0);
            if (seenProducts.insert(productId).second) {
                result.recomputedProducts.push_back(productId);
            }
        }
        owner.reset();
        tx.removeMany("stockMovements", existing);
        result.deleted = static_cast<std::int64_t>(existing.size());
        // The recompute runs after the removal, so each stock is rebuilt from the remaining
        // movements only.
        for (auto productId : result.recomputedProducts) recomputeStock(tx, productId);
        return result;
    });
}

}  // namespace koralis
