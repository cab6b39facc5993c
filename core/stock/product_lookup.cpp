#include "core/stock/product_lookup.h"

#include "core/common/text.h"

namespace koralis {

std::optional<std::int64_t> findProductByName(Database& db, std::string_view name,
                                              std::optional<std::int64_t> exceptId) {
    // Every product's name is kept lower-cased beside its search text, under an index.
    auto& statement = db.cached("SELECT id FROM searchProducts WHERE nameKey = ? AND id <> ? ORDER BY id LIMIT 1");
    statement.bind(1, std::string_view(lowerText(name))).bind(2, exceptId.value_or(0));
    std::optional<std::int64_t> found;
    if (statement.step()) found = statement.integer(0);
    statement.reset();
    return found;
}

}  // namespace koralis
