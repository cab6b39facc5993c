/*
 * Reads a sale's lines straight from the saleItems table, keeping a missing price or cost as
 * nullopt so linePrice and lineCost fall back to the product; moveStock writes a product's new
 * stock and its movement in the caller's transaction.
 */
#include "core/sales/sale_lines.h"

#include <string>

#include "core/store/record_json.h"

namespace koralis {
namespace {

// A NULL column answers nullopt, so a stored 0 stays a real price of 0.
std::optional<double> optionalNumber(const Statement& row, int column) {
    if (row.isNull(column)) return std::nullopt;
    return row.real(column);
}

}  // namespace

std::vector<RecordedLine> recordedLines(Store& store, std::int64_t saleId) {
    enum Col { Id, ProductId, Quantity, Price, Cost };
    // The statement is cached and shared between calls; the reset after the loop leaves it ready
    // for the next binding.
    auto& lines = store.db().cached(
        "SELECT id, productId, quantity, priceAtSale, costAtSale FROM saleItems"
        " WHERE saleId = ? ORDER BY id");
    lines.bind(1, saleId);
    std::vector<RecordedLine> recorded;
    while (lines.step()) {
        RecordedLine line;
        line.id = lines.integer(Id);
        line.productId = lines.integer(ProductId);
        // A NULL quantity counts as one unit.
        line.quantity = optionalNumber(lines, Quantity).value_or(1);
        line.priceAtSale = optionalNumber(lines, Price);
        line.costAtSale = optionalNumber(lines, Cost);
        recorded.push_back(line);
    }
    lines.reset();
    return recorded;
}

double linePrice(const RecordedLine& line, const std::optional<Product>& product) {
    if (line.priceAtSale) return *line.priceAtSale;
    return product ? product->sellPrice : 0;
}

double lineCost(const RecordedLine& line, const std::optional<Product>& product) {
    if (line.costAtSale) return *line.costAtSale;
    return product ? product->buyPrice : 0;
}

void moveStock(WriteTx& tx, const Product& product, double after, double quantity, std::string_view type, double cost,
               const std::string& comment, Instant at) {
    // previousStock is taken from `product` as passed, so it must still hold the stock from before
    // this move.
    tx.update(Product::TABLE, *product.id, {{"currentStock", numberJson(after)}, {"lastUpdated", at.ms}});
    StockMovement movement;
    movement.productId = *product.id;
    movement.date = at;
    movement.quantityAdded = quantity;
    movement.type = std::string(type);
    movement.previousStock = product.currentStock;
    movement.newStock = after;
    movement.costPriceAtTime = cost;
    movement.comment = comment;
    tx.insert(movement);
}

}  // namespace koralis
