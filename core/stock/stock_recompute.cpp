/*
 * Rebuilds a product's stock figures inside the caller's write transaction. It first confirms the
 * product exists, then reads all of its movements in date order. It replays them into Replayed
 * records, rewrites only the movement rows whose stored figures differ, and finally sets the
 * product's stock and date. Cached statements are reset after use so the same connection can run
 * them again.
 */
#include "core/stock/stock_recompute.h"

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/common/limits.h"

namespace koralis {
namespace {

// Keeps the stored figures next to the replayed ones so unchanged rows can be skipped on
// write-back.
struct Replayed {
    std::int64_t id;
    std::optional<std::int64_t> date;
    double storedPrevious;
    double storedNew;
    double previous;
    double next;
};

}  // namespace

void recomputeStock(WriteTx& tx, std::int64_t productId) {
    Database& db = tx.db();
    {
        // A missing product returns here, so it gets no update at all.
        auto& exists = db.cached("SELECT 1 FROM products WHERE id = ?");
        exists.bind(1, productId);
        const bool found = exists.step();
        exists.reset();
        if (!found) return;
    }

    std::vector<Replayed> movements;
    {
        // Without a date a movement counts as the oldest (NULL sorts first).
        auto& statement = db.cached(
            "SELECT id, date, type, quantityAdded, previousStock, newStock FROM stockMovements "
            "WHERE productId = ? ORDER BY date ASC, id ASC");
        statement.bind(1, productId);
        double running = 0;
        bool first = true;
        while (statement.step()) {
            Replayed m{};
            m.id = statement.integer(0);
            // A date that is not an integer, such as NULL, leaves date empty.
            if (statement.columnType(1) == SQLITE_INTEGER) m.date = statement.integer(1);
            const std::string type = statement.isNull(2) ? std::string() : statement.text(2);
            m.storedPrevious = statement.numberOrZero(4);
            m.storedNew = statement.numberOrZero(5);
            // What the product held before its earliest remaining movement is kept.
            if (first) running = m.storedPrevious;
            first = false;
            m.previous = running;
            // The stored sign is dropped: the type alone decides the direction, so an IN of -3
            // still adds 3.
            const double magnitude = std::fabs(statement.numberOrZero(3));
            // Example: storedPrevious 2, then IN 3 gives 5, OUT 1 gives 4, and ADJUST with
            // newStock 7 gives 7.
            if (type == "IN") running += magnitude;
            else if (type == "OUT") running -= magnitude;
            else running = m.storedNew;
            // Every figure of the replay is written back, so none may leave the shop's bounds.
            checkWithinLimit(running, QUANTITY_LIMIT, "Le stock recalculé");
            m.next = running;
            movements.push_back(m);
        }
        statement.reset();
    }

    const std::int64_t now = nowInstant().ms;
    if (movements.empty()) {
        tx.update("products", productId, {{"currentStock", 0}, {"lastUpdated", now}});
        return;
    }
    auto& rewrite =
        db.cached("UPDATE stockMovements SET previousStock = ?, newStock = ? WHERE id = ?");
    for (const auto& m : movements) {
        // Only differing rows are written and marked as touched.
        if (m.previous == m.storedPrevious && m.next == m.storedNew) continue;
        rewrite.reset();
        rewrite.bind(1, m.previous).bind(2, m.next).bind(3, m.id).run();
        tx.touched("stockMovements");
    }
    // NULL dates sort first, so the last movement has no date only when every movement lacks one;
    // lastUpdated then falls back to now.
    const Replayed& last = movements.back();
    tx.update("products", productId,
              {{"currentStock", last.next}, {"lastUpdated", last.date.value_or(now)}});
}

}  // namespace koralis
