#include "core/sales/sale_products.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/common/text.h"
#include "core/store/read_snapshot.h"
#include "core/store/record_json.h"
#include "core/store/search_tables.h"

namespace koralis {
namespace {

// A group as the layout needs it: its heading and how many of its products it lays out.
struct Group {
    std::string heading;
    std::int64_t count = 0;
};

// The list's order: the headings' rank, then their French key (unknown headings), then the
// products' French name key, then the store's order.
constexpr const char* GROUP_ORDER = "s.headingRank, s.headingKey, s.heading";
constexpr const char* LIST_ORDER = "s.headingRank, s.headingKey, s.heading, s.nameKey, s.id";

// The products of group `group` from its `first` product, at most `count` of them, in list order.
using GroupProducts = std::function<std::vector<std::int64_t>(std::size_t group, std::int64_t first, std::int64_t count)>;

// Stock totals add up quantities that may have fractions; a sum is shown to the smallest step a
// quantity takes, not with the last bits of a double.
double shownStock(double stock) { return std::round(stock * 1e6) / 1e6; }

// Lays the groups out as one flat list (a heading row, then its products) and answers the rows
// of the window; `more` when the groups lay out rows past it.
SaleProductList layOut(Store& store, const std::vector<Group>& groups, ListWindow window,
                       const GroupProducts& productsOf) {
    SaleProductList list;
    const std::int64_t end = window.offset + window.limit;
    std::int64_t position = 0;
    for (std::size_t g = 0; g < groups.size() && position < end; ++g) {
        const Group& group = groups[g];
        if (position >= window.offset) list.rows.push_back({{"group", {{"heading", group.heading}}}});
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
    list.more = position > end;
    return list;
}

// Every product in stock: the groups are kept as the products change, and each group's window
// is read from the list's index.
SaleProductList everyProduct(Store& store, ListWindow window) {
    Database& db = store.db();
    struct Kept {
        std::int64_t rank;
        std::string key;
        std::string heading;
    };
    std::vector<Kept> kept;
    std::vector<Group> groups;
    auto& keptGroups = db.cached(
        "SELECT headingRank, headingKey, heading, products FROM searchSaleGroups ORDER BY headingRank, headingKey, heading");
    while (keptGroups.step()) {
        kept.push_back({keptGroups.integer(0), keptGroups.text(1), keptGroups.text(2)});
        groups.push_back({keptGroups.text(2), keptGroups.integer(3)});
    }
    keptGroups.reset();
    return layOut(store, groups, window, [&](std::size_t g, std::int64_t first, std::int64_t count) {
        auto& products = db.cached(
            "SELECT id FROM searchSaleProducts WHERE headingRank = ? AND headingKey = ? AND heading = ?"
            " ORDER BY nameKey, id LIMIT ? OFFSET ?");
        products.bind(1, kept[g].rank)
            .bindBlob(2, kept[g].key)
            .bind(3, std::string_view(kept[g].heading))
            .bind(4, count)
            .bind(5, first);
        std::vector<std::int64_t> ids;
        while (products.step()) ids.push_back(products.integer(0));
        products.reset();
        return ids;
    });
}

// With a search: the matches up to the window's end, read in list order without going over every
// match (each row of the window is a product or the heading of one, so the first offset + limit
// products lay it out), then their groups in one question over those products alone.
SaleProductList matchingProducts(Store& store, const SearchMatch& match, ListWindow window) {
    // One product past the window's end tells whether rows follow it.
    const auto ids = match.windowIds({"", LIST_ORDER}, 0, window.offset + window.limit + 1);
    auto& grouped = store.db().cached(
        std::string("SELECT s.heading, count(*) FROM searchSaleProducts s WHERE s.id IN (SELECT value FROM json_each(?))"
                    " GROUP BY ") + GROUP_ORDER + " ORDER BY " + GROUP_ORDER);
    grouped.bind(1, std::string_view(nlohmann::json(ids).dump()));
    std::vector<Group> groups;
    std::vector<std::size_t> firstOf;  // each group's first product among `ids`
    std::size_t next = 0;
    while (grouped.step()) {
        groups.push_back({grouped.text(0), grouped.integer(1)});
        firstOf.push_back(next);
        next += static_cast<std::size_t>(grouped.integer(1));
    }
    grouped.reset();
    return layOut(store, groups, window, [&](std::size_t g, std::int64_t first, std::int64_t count) {
        const auto begin = ids.begin() + static_cast<std::ptrdiff_t>(firstOf[g] + first);
        return std::vector<std::int64_t>(begin, begin + count);
    });
}

}  // namespace

SaleProductList saleProductList(Store& store, std::string_view search, ListWindow window) {
    const ReadSnapshot snapshot(store.db());
    const SearchMatch match = typedSearch(store.db(), "searchSaleProducts", search);
    return match.empty() ? everyProduct(store, window) : matchingProducts(store, match, window);
}

SaleProductFigures saleProductFigures(Store& store, std::string_view search) {
    const SearchMatch match = typedSearch(store.db(), "searchSaleProducts", search);
    // Without a search, the groups kept as the products change.
    auto& groups = store.db().cached(
        match.empty()
            ? std::string("SELECT heading, products, stock FROM searchSaleGroups ORDER BY headingRank, headingKey, heading")
            : std::string("SELECT s.heading, count(*), total(s.stock) FROM searchSaleProducts s WHERE ") +
                  match.condition("s") + " GROUP BY " + GROUP_ORDER + " ORDER BY " + GROUP_ORDER);
    match.bind(groups, 1);
    SaleProductFigures figures;
    while (groups.step()) {
        figures.groups.push_back({groups.text(0), groups.integer(1), groups.real(2)});
        figures.rowCount += 1 + groups.integer(1);
    }
    groups.reset();
    return figures;
}

nlohmann::json toJson(const SaleProductList& list) { return {{"rows", list.rows}, {"more", list.more}}; }

nlohmann::json toJson(const SaleProductFigures& figures) {
    nlohmann::json groups = nlohmann::json::array();
    for (const auto& group : figures.groups) {
        groups.push_back({{"heading", group.heading}, {"count", group.count}, {"stock", numberJson(shownStock(group.stock))}});
    }
    return {{"matchCount", figures.rowCount}, {"groups", std::move(groups)}};
}

}  // namespace koralis
