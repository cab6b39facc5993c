#include "core/dashboard/dashboard_lists.h"

#include "core/common/low_stock.h"
#include "core/common/text.h"

namespace koralis {
namespace {

// Through the stock's index, then put in id order: the low stocks are few beside the products.
const std::string LOW_STOCK_IDS = "SELECT id FROM products INDEXED BY products_currentStock WHERE currentStock <= " +
                                  plainNumberText(LOW_STOCK_THRESHOLD);

std::vector<std::int64_t> idsOf(Statement& statement) {
    std::vector<std::int64_t> ids;
    while (statement.step()) ids.push_back(statement.integer(0));
    statement.reset();
    return ids;
}

}  // namespace

nlohmann::json recentSales(Store& store, std::size_t count) {
    Database& db = store.db();
    const auto limit = static_cast<std::int64_t>(count);
    // The sales from the count-th newest date on, taken from the date index; their order is then
    // settled among those few.
    auto& dated = db.cached(
        "SELECT id FROM sales WHERE date >= (SELECT min(date) FROM"
        " (SELECT date FROM sales WHERE date IS NOT NULL ORDER BY date DESC LIMIT ?))"
        " ORDER BY date DESC, id ASC LIMIT ?");
    dated.bind(1, limit).bind(2, limit);
    return recordsInOrder(store, Sale::TABLE, idsOf(dated));
}

LowStockList lowStockList(Store& store, ListWindow window) {
    Database& db = store.db();
    LowStockList list;
    auto& count = db.cached("SELECT count(*) FROM (" + LOW_STOCK_IDS + ")");
    count.step();
    list.matchCount = count.integer(0);
    count.reset();
    auto& shown = db.cached(LOW_STOCK_IDS + " ORDER BY id LIMIT ? OFFSET ?");
    shown.bind(1, window.limit).bind(2, window.offset);
    list.rows = recordsInOrder(store, Product::TABLE, idsOf(shown));
    return list;
}

std::vector<Product> lowStockProducts(Store& store) {
    Statement all(store.db().handle(), LOW_STOCK_IDS + " ORDER BY id");
    std::vector<Product> products;
    for (const auto id : idsOf(all)) {
        if (auto product = store.get<Product>(id)) products.push_back(std::move(*product));
    }
    return products;
}

nlohmann::json toJson(const LowStockList& list) { return {{"rows", list.rows}, {"matchCount", list.matchCount}}; }

}  // namespace koralis
