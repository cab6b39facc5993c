#include "core/stock/entry_history.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/common/dates.h"
#include "core/common/money.h"
#include "core/common/text.h"
#include "core/common/units.h"
#include "core/store/record_json.h"

namespace koralis {
namespace {

std::optional<double> optionalNumber(const Statement& row, int column) {
    const int type = row.columnType(column);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return std::nullopt;
    return row.real(column);
}

std::string optionalText(const Statement& row, int column) {
    return row.isNull(column) ? std::string() : row.text(column);
}

// Lower-cased, as the line is searched: only "Infinity" and "NaN" have letters.
std::string plainOrEmpty(std::optional<double> value) {
    if (!value) return std::string();
    return std::isfinite(*value) ? plainNumberText(*value) : lowerText(plainNumberText(*value));
}

// Money as it reads once lower-cased ("1.500.000 ar"), without lowering the whole line.
std::string lowerMoney(double amount) {
    std::string text = formatAriary(amount);
    text[text.size() - 2] = 'a';
    return text;
}

// What a line's search text takes from its product, composed and lower-cased once per product.
struct ProductPieces {
    std::string head;        // name, category, brand, model, serial number, warranty
    std::string buyPrice;    // as plain number and as money
    std::optional<double> sellPrice;
    std::string unitLabel;
};

std::unordered_map<std::int64_t, ProductPieces> productPieces(Database& db, bool withTexts) {
    std::unordered_map<std::int64_t, ProductPieces> products;
    Statement row(db.handle(),
                  "SELECT id, name, category, brand, model, serialNumber, warrantyMonths, buyPrice, "
                  "sellPrice, unit, otherUnit FROM products");
    while (row.step()) {
        ProductPieces p;
        if (!withTexts) {
            products.emplace(row.integer(0), std::move(p));
            continue;
        }
        const auto warranty = optionalNumber(row, 6);
        const auto buy = optionalNumber(row, 7);
        p.head = optionalText(row, 1) + " " + optionalText(row, 2) + " " + optionalText(row, 3) +
                 " " + optionalText(row, 4) + " " + optionalText(row, 5) + " " +
                 (warranty && *warranty != 0 ? plainNumberText(*warranty) : std::string());
        p.head = lowerText(p.head);
        p.buyPrice = plainOrEmpty(buy) + " " + lowerMoney(buy.value_or(0));
        p.sellPrice = optionalNumber(row, 8);
        p.unitLabel = lowerText(
            unitLabel(row.isNull(9) ? std::nullopt : std::optional(row.text(9)), optionalText(row, 10)));
        products.emplace(row.integer(0), std::move(p));
    }
    return products;
}

// Entry days repeat a lot (00:00 UTC of the chosen day), and local-time formatting is the
// costly part of a line: keep each date's two texts once.
class DateTexts {
public:
    const std::string& of(const Statement& row, int column) {
        if (row.columnType(column) != SQLITE_INTEGER) {
            static const std::string none = formatDateTime(std::optional<Instant>()) + " ";
            return none;
        }
        const std::int64_t ms = row.integer(column);
        auto it = cache_.find(ms);
        if (it == cache_.end()) {
            const Instant instant{ms};
            it = cache_.emplace(ms, formatDateTime(instant) + " " + utcDayText(instant)).first;
        }
        return it->second;
    }

private:
    std::unordered_map<std::int64_t, std::string> cache_;
};

// Prices and quantities repeat across lines too: "1500000 1.500.000 ar" is written once.
class NumberTexts {
public:
    const std::string& plain(std::optional<double> value) { return lookup(plain_, value, false); }
    const std::string& plainAndMoney(std::optional<double> value) { return lookup(both_, value, true); }

private:
    using Cache = std::unordered_map<double, std::string>;
    static const std::string& lookup(Cache& cache, std::optional<double> value, bool withMoney) {
        // An absent number has no plain text and counts as 0 in money.
        const double key = value ? *value : std::numeric_limits<double>::quiet_NaN();
        if (!value) {
            static const std::string absentPlain;
            static const std::string absentBoth = " " + lowerMoney(0);
            return withMoney ? absentBoth : absentPlain;
        }
        auto it = cache.find(key);
        if (it == cache.end()) {
            std::string text = plainOrEmpty(value);
            if (withMoney) text += " " + lowerMoney(*value);
            it = cache.emplace(key, std::move(text)).first;
        }
        return it->second;
    }
    Cache plain_;
    Cache both_;
};

}  // namespace

EntryHistory entryHistory(Store& store, std::string_view search, std::size_t limit) {
    const std::string query = lowerText(trimText(search));
    Database& db = store.db();
    const auto products = productPieces(db, !query.empty());
    // Comments repeat ("Vente", the default entry comments): lower each text once.
    std::unordered_map<std::string, std::string> lowerComments;
    DateTexts dates;
    NumberTexts numbers;

    EntryHistory history;
    std::unordered_set<std::int64_t> distinctProducts;
    std::vector<std::pair<std::int64_t, std::int64_t>> shown;  // movement, product
    std::string text;

    // Newest first; a line without a date counts as the oldest (NULL sorts last descending).
    Statement row(db.handle(),
                  "SELECT id, productId, date, quantityAdded, costPriceAtTime, sellPriceAtTime, "
                  "comment FROM stockMovements WHERE type = 'IN' ORDER BY date DESC, id DESC");
    while (row.step()) {
        const std::int64_t productId = row.integer(1);
        const auto product = products.find(productId);
        if (product == products.end()) continue;  // lines of deleted products are never shown
        const auto quantity = optionalNumber(row, 3);
        const auto cost = optionalNumber(row, 4);

        if (!query.empty()) {
            const ProductPieces& p = product->second;
            const auto sell = optionalNumber(row, 5) ? optionalNumber(row, 5) : p.sellPrice;
            text.clear();
            text += p.head;
            text += ' ';
            text += dates.of(row, 2);
            text += ' ';
            text += numbers.plain(quantity);
            text += ' ';
            text += numbers.plainAndMoney(cost);
            text += ' ';
            text += p.buyPrice;
            text += ' ';
            text += numbers.plainAndMoney(sell);
            text += ' ';
            const std::string comment = optionalText(row, 6);
            auto lowered = lowerComments.find(comment);
            if (lowered == lowerComments.end()) {
                lowered = lowerComments.emplace(comment, lowerText(comment)).first;
            }
            text += lowered->second;
            text += ' ';
            text += p.unitLabel;
            // Every piece is lower-cased already (dates and numbers have no letters to fold).
            if (text.find(query) == std::string::npos) continue;
        }

        const std::int64_t id = row.integer(0);
        ++history.matchCount;
        distinctProducts.insert(productId);
        history.totalAmount += quantity.value_or(0) * cost.value_or(0);
        history.matchIds.push_back(id);
        if (shown.size() < limit) shown.emplace_back(id, productId);
    }
    history.productCount = static_cast<std::int64_t>(distinctProducts.size());

    for (const auto& [movementId, productId] : shown) {
        auto movement = store.get("stockMovements", movementId);
        auto product = store.get("products", productId);
        if (movement && product) history.lines.push_back({std::move(*movement), std::move(*product)});
    }
    return history;
}

nlohmann::json toJson(const EntryHistory& history) {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : history.lines) {
        lines.push_back({{"movement", line.movement}, {"product", line.product}});
    }
    return {{"lines", std::move(lines)},
            {"matchCount", history.matchCount},
            {"productCount", history.productCount},
            {"totalAmount", numberJson(history.totalAmount)},
            {"matchIds", history.matchIds}};
}

}  // namespace koralis
