#include "core/stock/product_list.h"

#include "core/common/text.h"
#include "core/store/record_json.h"
#include "core/store/search_tables.h"

namespace koralis {

ProductList productList(Store& store, std::string_view search, ListWindow window) {
    const SearchMatch match(store.db(), searchTable("searchProducts"), lowerText(trimText(search)));
    Database& db = store.db();
    ProductList list;

    auto& count = db.cached("SELECT count(*) FROM (" + match.idsSql() + ")");
    match.bind(count, 1);
    count.step();
    list.matchCount = count.integer(0);
    count.reset();

    // Creation order is id order.
    auto& rows = db.cached(match.idsSql() + " ORDER BY id LIMIT ? OFFSET ?");
    const int next = match.bind(rows, 1);
    rows.bind(next, window.limit).bind(next + 1, window.offset);
    std::vector<std::int64_t> ids;
    while (rows.step()) ids.push_back(rows.integer(0));
    rows.reset();
    list.rows = recordsInOrder(store, "products", ids);
    return list;
}

StockValueTotals stockValueTotals(Store& store) {
    // Kept beside the products as they change.
    auto& sums = store.db().cached("SELECT buy, sell, margin FROM searchStockValue");
    sums.step();
    StockValueTotals totals{sums.real(0), sums.real(1), sums.real(2)};
    sums.reset();
    return totals;
}

nlohmann::json toJson(const ProductList& list) { return {{"rows", list.rows}, {"matchCount", list.matchCount}}; }

nlohmann::json toJson(const StockValueTotals& totals) {
    return {{"buy", numberJson(totals.buy)}, {"sell", numberJson(totals.sell)}, {"margin", numberJson(totals.margin)}};
}

}  // namespace koralis
