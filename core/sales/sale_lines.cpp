#include "core/sales/sale_lines.h"

namespace koralis {
namespace {

std::optional<double> optionalNumber(const Statement& row, int column) {
    if (row.isNull(column)) return std::nullopt;
    return row.real(column);
}

}  // namespace

std::vector<RecordedLine> recordedLines(Store& store, std::int64_t saleId) {
    enum Col { Id, ProductId, Quantity, Price, Cost };
    auto& lines = store.db().cached(
        "SELECT id, productId, quantity, priceAtSale, costAtSale FROM saleItems"
        " WHERE saleId = ? ORDER BY id");
    lines.bind(1, saleId);
    std::vector<RecordedLine> recorded;
    while (lines.step()) {
        RecordedLine line;
        line.id = lines.integer(Id);
        line.productId = lines.integer(ProductId);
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

}  // namespace koralis
