#include "core/sales/sale_products.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/common/text.h"
#include "core/store/record_json.h"
#include "core/store/search_tables.h"

namespace koralis {
namespace {

struct Group {
    std::int64_t rank = 0;
    std::string key;  // the heading's French sort key
    std::string heading;
    std::int64_t count = 0;
    double stock = 0;
};

// The products of group `group` from its `first` product, at most `count` of them, in list order.
using GroupProducts = std::function<std::vector<std::int64_t>(std::size_t group, std::int64_t first, std::int64_t count)>;

// A sort key read back as its bytes.
std::string blob(const Statement& row, int column) { return row.text(column); }

// Stock totals add up quantities that may have fractions; a sum is shown to the smallest step a
// quantity takes, not with the last bits of a double.
double shownStock(double stock) { return std::round(stock * 1e6) / 1e6; }

// Lays the groups out as one flat list (a heading row, then its products) and answers the rows
// of the window.
SaleProductList layOut(Store& store, const std::vector<Group>& groups, ListWindow window,
                       const GroupProducts& productsOf) {
    SaleProductList list;
    const std::int64_t end = window.offset + window.limit;
    std::int64_t position = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        if (position >= window.offset && position < end) {
            list.rows.push_back(
                {{"group", {{"heading", group.heading}, {"count", group.count}, {"stock", numberJson(shownStock(group.stock))}}}});
        }
        const std::int64_t firstProduct = position + 1;
        // The products of this group that fall in the window.
        const std::int64_t from = std::max(window.offset, firstProduct);
        const std::int64_t to = std::min(end, firstProduct + group.count);
        if (from < to) {
            for (const auto id : productsOf(g, from - firstProduct, to - from)) {
                if (auto product = store.get("products", id)) list.rows.push_back({{"product", std::move(*product)}});
            }
        }
        position = firstProduct + group.count;
    }
    list.matchCount = position;
    return list;
}

// Every product in stock: the groups are kept as the products change, and each group's window
// is read from the list's index.
SaleProductList everyProduct(Store& store, ListWindow window) {
    Database& db = store.db();
    std::vector<Group> groups;
    auto& kept = db.cached(
        "SELECT headingRank, headingKey, heading, products, stock FROM searchSaleGroups"
        " ORDER BY headingRank, headingKey, heading");
    while (kept.step()) groups.push_back({kept.integer(0), blob(kept, 1), kept.text(2), kept.integer(3), kept.real(4)});
    kept.reset();
    return layOut(store, groups, window, [&](std::size_t g, std::int64_t first, std::int64_t count) {
        auto& products = db.cached(
            "SELECT id FROM searchSaleProducts WHERE headingRank = ? AND headingKey = ? AND heading = ?"
            " ORDER BY nameKey, id LIMIT ? OFFSET ?");
        products.bind(1, groups[g].rank)
            .bindBlob(2, groups[g].key)
            .bind(3, std::string_view(groups[g].heading))
            .bind(4, count)
            .bind(5, first);
        std::vector<std::int64_t> ids;
        while (products.step()) ids.push_back(products.integer(0));
        products.reset();
        return ids;
    });
}

// With a search: one pass over the matches in list order gives the groups, their figures and
// every product's place at once, so the index is asked once.
SaleProductList matchingProducts(Store& store, const SearchMatch& match, ListWindow window) {
    auto& matches = store.db().cached(
        "SELECT s.id, s.headingRank, s.headingKey, s.heading, s.stock FROM searchSaleProducts s WHERE " +
        match.condition("s") + " ORDER BY s.headingRank, s.headingKey, s.heading, s.nameKey, s.id");
    match.bind(matches, 1);
    std::vector<Group> groups;
    std::vector<std::vector<std::int64_t>> members;
    while (matches.step()) {
        const std::int64_t rank = matches.integer(1);
        std::string heading = matches.text(3);
        if (groups.empty() || groups.back().rank != rank || groups.back().heading != heading) {
            groups.push_back({rank, blob(matches, 2), std::move(heading), 0, 0});
            members.emplace_back();
        }
        ++groups.back().count;
        groups.back().stock += matches.real(4);
        members.back().push_back(matches.integer(0));
    }
    matches.reset();
    return layOut(store, groups, window, [&](std::size_t g, std::int64_t first, std::int64_t count) {
        const auto begin = members[g].begin() + first;
        return std::vector<std::int64_t>(begin, begin + count);
    });
}

}  // namespace

SaleProductList saleProductList(Store& store, std::string_view search, ListWindow window) {
    const SearchMatch match = typedSearch(store.db(), "searchSaleProducts", search);
    return match.empty() ? everyProduct(store, window) : matchingProducts(store, match, window);
}

nlohmann::json toJson(const SaleProductList& list) { return {{"rows", list.rows}, {"matchCount", list.matchCount}}; }

}  // namespace koralis
