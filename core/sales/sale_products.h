#pragma once
// The point of sale's product list: the products in stock found by its search (name, category,
// brand, model, serial number, warranty months), grouped under their category's heading — groups
// in the headings' order, unknown headings after them in French order, products by name in French
// order — each group with its count and stock total over every match.
//
// One record per serial-numbered phone, so the list grows with the shop. The screen draws it as
// one flat list, a group's heading row followed by its products, and asks for the rows in view of
// that list; it gets them with the number of rows of the whole list.
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/store/list_query.h"
#include "core/store/store.h"

namespace koralis {

struct SaleProductList {
    // The rows of the window: {"group": {heading, count, stock}} or {"product": product}.
    nlohmann::json rows = nlohmann::json::array();
    std::int64_t matchCount = 0;  // rows of the whole list: the headings and the products
};

// `search` as typed: trimmed and lower-cased here; empty finds every product in stock.
SaleProductList saleProductList(Store& store, std::string_view search, ListWindow window);

nlohmann::json toJson(const SaleProductList& list);

}  // namespace koralis
