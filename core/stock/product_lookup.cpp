#include "core/stock/product_lookup.h"

#include "core/common/text.h"

namespace koralis {

std::optional<std::int64_t> findProductByName(Database& db, std::string_view name,
                                              std::optional<std::int64_t> exceptId) {
    const std::string wanted = lowerText(name);
    // Case folding covers accented capitals too, which SQLite's lower() does not: compare here.
    auto& statement = db.cached("SELECT id, name FROM products ORDER BY id");
    std::optional<std::int64_t> found;
    while (statement.step()) {
        const std::int64_t id = statement.integer(0);
        if (exceptId && id == *exceptId) continue;
        if (!statement.isNull(1) && lowerText(statement.text(1)) == wanted) {
            found = id;
            break;
        }
    }
    statement.reset();
    return found;
}

}  // namespace koralis
