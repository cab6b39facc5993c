#include "core/dashboard/stock_value_at.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/store/records.h"

namespace koralis {
namespace {

struct Undo {
    std::int64_t productId;
    enum class Kind { Adjust, In, Out, Other } kind;
    double quantity;       // |quantityAdded|
    double previousStock;  // for an "ADJUST"
};

Undo::Kind kindOf(std::string_view type) {
    if (type == MovementType::ADJUST) return Undo::Kind::Adjust;
    if (type == MovementType::IN) return Undo::Kind::In;
    if (type == MovementType::OUT) return Undo::Kind::Out;
    return Undo::Kind::Other;
}

// The movements after the cut-off in the order they are undone: newest first, and within one date
// the lower id first. The index gives newest first with the higher id first; each run of equal
// dates is turned round.
std::vector<Undo> movementsToUndo(Database& db, Instant cutOff) {
    enum Col { ProductId, Type, Quantity, Previous, Date };
    auto& later = db.cached(
        "SELECT productId, type, abs(coalesce(quantityAdded, 0)), coalesce(previousStock, 0), date"
        " FROM stockMovements WHERE date > ? ORDER BY date DESC, id DESC");
    later.bind(1, cutOff.ms);
    std::vector<Undo> undos;
    std::size_t runStart = 0;
    std::int64_t runDate = 0;
    while (later.step()) {
        const std::int64_t date = later.integer(Date);
        if (undos.empty() || date != runDate) {
            std::reverse(undos.begin() + static_cast<std::ptrdiff_t>(runStart), undos.end());
            runStart = undos.size();
            runDate = date;
        }
        undos.push_back(
            {later.integer(ProductId), kindOf(later.text(Type)), later.real(Quantity), later.real(Previous)});
    }
    later.reset();
    std::reverse(undos.begin() + static_cast<std::ptrdiff_t>(runStart), undos.end());
    return undos;
}

struct Holding {
    double quantity = 0;  // as the undoing goes
    double now = 0;       // currentStock today
    double buyPrice = 0;  // today's; 0 once the product no longer exists
};

// The products the movements name, with their stock and price today; those that no longer exist
// are absent.
std::unordered_map<std::int64_t, Holding> holdingsOf(Database& db, const std::vector<Undo>& undos) {
    std::vector<std::int64_t> ids;
    ids.reserve(undos.size());
    for (const auto& undo : undos) ids.push_back(undo.productId);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::unordered_map<std::int64_t, Holding> holdings;
    holdings.reserve(ids.size());
    // The ids go in as one JSON list, whatever their number.
    Statement products(db.handle(),
                       "SELECT id, coalesce(currentStock, 0), coalesce(buyPrice, 0) FROM products"
                       " WHERE id IN (SELECT value FROM json_each(?))");
    products.bind(1, std::string_view(nlohmann::json(ids).dump()));
    while (products.step()) {
        const double stock = products.real(1);
        holdings.emplace(products.integer(0), Holding{stock, stock, products.real(2)});
    }
    return holdings;
}

double keptStockValue(Database& db) {
    auto& kept = db.cached("SELECT buy FROM searchStockHeld");
    kept.step();
    const double value = kept.real(0);
    kept.reset();
    return value;
}

}  // namespace

double stockValueAfterUndoing(Store& store, std::optional<Instant> cutOff) {
    Database& db = store.db();
    double value = keptStockValue(db);
    if (!cutOff) return value;
    const auto undos = movementsToUndo(db, *cutOff);
    if (undos.empty()) return value;
    auto holdings = holdingsOf(db, undos);
    for (const auto& undo : undos) {
        // A product met only in movements starts from 0 and is worth nothing.
        double& quantity = holdings[undo.productId].quantity;
        switch (undo.kind) {
            case Undo::Kind::Adjust: quantity = undo.previousStock; break;
            case Undo::Kind::In: quantity = std::max(0.0, quantity - undo.quantity); break;
            case Undo::Kind::Out: quantity += undo.quantity; break;
            case Undo::Kind::Other: break;
        }
    }
    // The products the movements name are worth their rebuilt quantity instead of today's.
    for (const auto& [id, holding] : holdings) {
        value += (std::max(0.0, holding.quantity) - std::max(0.0, holding.now)) * holding.buyPrice;
    }
    return value;
}

double stockValueAt(Store& store, std::string_view day) {
    const auto bounds = localDayBounds(day);
    return stockValueAfterUndoing(store, bounds ? std::optional(bounds->end) : std::nullopt);
}

}  // namespace koralis
