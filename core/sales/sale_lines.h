#pragma once
// The recorded lines of a sale as the rules that reopen, modify and delete a sale read them:
// a price or cost that an old file never stored is told apart from a price of 0, because each
// falls back to the product's own price.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/records.h"
#include "core/store/store.h"

namespace koralis {

struct RecordedLine {
    std::int64_t id = 0;
    std::int64_t productId = 0;
    double quantity = 1;  // 1 when the line holds none
    std::optional<double> priceAtSale;
    std::optional<double> costAtSale;
};

// The lines of sale `saleId`, in store order.
std::vector<RecordedLine> recordedLines(Store& store, std::int64_t saleId);

// What a recorded line sells at again: its own price, else the product's selling price, else 0;
// its own cost, else the product's buying price, else 0.
double linePrice(const RecordedLine& line, const std::optional<Product>& product);
double lineCost(const RecordedLine& line, const std::optional<Product>& product);

// Sets the product's stock to `after` and records the movement of `quantity` units that explains
// it: "OUT" for a line sold, "ADJUST" for a line given back.
void moveStock(WriteTx& tx, const Product& product, double after, double quantity, std::string_view type, double cost,
               const std::string& comment, Instant at);

}  // namespace koralis
