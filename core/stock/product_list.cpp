#include "core/stock/product_list.h"

#include "core/common/text.h"
#include "core/store/record_json.h"
#include "core/store/search_tables.h"

namespace koralis {

ProductList productList(Store& store, std::string_view search, ListWindow window) {
    const SearchMatch match = typedSearch(store.db(), "searchProducts", search);
    ProductList list;
    // One pass over the matches, in creation order (id order), counts them all and keeps the
    // window: the index is asked once.
    auto& matches = store.db().cached(match.idsSql() + " ORDER BY id");
    match.bind(matches, 1);
    list.rows = recordsInOrder(store, "products", windowIds(matches, window, list.matchCount));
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
