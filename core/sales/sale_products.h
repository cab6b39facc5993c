#pragma once
// The point of sale's product list: the products in stock found by its search (name, category,
// brand, model, serial number, warranty months), grouped under their category's heading — groups
// in the headings' order, unknown headings after them in French order, products by name in French
// order — each group with its count and stock total over every match.
//
// One record per serial-numbered phone, so the list grows with the shop. The screen draws it as
// one flat list, a group's heading row followed by its products, and asks for the rows in view of
// that list. A keystroke gets those rows alone, with whether rows follow them; the number of rows
// of the whole list and each group's figures, which go over every match, are a second answer that
// the screen asks for once the rows are shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/store/list_query.h"
#include "core/store/store.h"

namespace koralis {

struct SaleProductList {
    // The rows of the window: {"group": {heading}} or {"product": product}.
    nlohmann::json rows = nlohmann::json::array();
    bool more = false;  // rows follow the window
};

struct SaleProductGroup {
    std::string heading;
    std::int64_t count = 0;  // its products among the matches
    double stock = 0;        // their stock
};

struct SaleProductFigures {
    std::int64_t rowCount = 0;  // rows of the whole list: the headings and the products
    std::vector<SaleProductGroup> groups;  // in the list's order
};

// `search` as typed: trimmed and lower-cased here; empty finds every product in stock.
SaleProductList saleProductList(Store& store, std::string_view search, ListWindow window);
SaleProductFigures saleProductFigures(Store& store, std::string_view search);

nlohmann::json toJson(const SaleProductList& list);
nlohmann::json toJson(const SaleProductFigures& figures);

}  // namespace koralis
