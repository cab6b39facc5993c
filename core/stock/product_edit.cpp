/*
 * Applies the product edit dialog. updateProduct first checks the name and the typed quantity.
 * Then, in one transaction, it rereads the stored product, adds the quantity to the stored stock,
 * and checks the result and whether another product has the name. Unless checkOnly is set, it
 * rewrites the product and records the movements. The helpers read stored JSON fields defensively,
 * turning missing or wrong-typed values into nullopt, 0 or empty text. hasEntryMovement decides
 * whether an opening IN line must be rebuilt before the new one.
 */
#include "core/stock/product_edit.h"

#include <cmath>
#include <optional>

#include "core/api/errors.h"
#include "core/common/limits.h"
#include "core/common/text.h"
#include "core/stock/product_lookup.h"
#include "core/store/record_json.h"

namespace koralis {
namespace {

// Returns the stored instant in milliseconds, only when the field is a string that parseInstant
// accepts.
std::optional<std::int64_t> storedInstant(const nlohmann::json& product, const char* field) {
    const auto it = product.find(field);
    if (it == product.end() || !it->is_string()) return std::nullopt;
    if (auto instant = parseInstant(it->get<std::string>())) return instant->ms;
    return std::nullopt;
}

// A missing, non-number or non-finite value (NaN, infinity) reads as 0, so a damaged field never
// carries into the new stock.
double storedNumber(const nlohmann::json& product, const char* field) {
    const auto it = product.find(field);
    return it != product.end() && it->is_number() && std::isfinite(it->get<double>())
               ? it->get<double>()
               : 0.0;
}

std::string storedText(const nlohmann::json& product, const char* field) {
    const auto it = product.find(field);
    return it != product.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The statement is cached and shared between calls, so it is reset before returning, ready for the
// next bind.
bool hasEntryMovement(Database& db, std::int64_t productId) {
    auto& statement =
        db.cached("SELECT 1 FROM stockMovements WHERE productId = ? AND type = 'IN' LIMIT 1");
    statement.bind(1, productId);
    const bool found = statement.step();
    statement.reset();
    return found;
}

}  // namespace

ProductEditResult updateProduct(Store& store, const ProductEditForm& form) {
    const std::string name = trimText(form.name);
    const double quantity = quantityFieldValue(form.quantity);
    if (name.empty()) throw UserError("Le nom du produit est obligatoire.");
    if (!std::isfinite(quantity)) throw UserError("Le nouveau stock / mouvement saisi est invalide.");
    // Prices need no stored data, so they are checked before the transaction opens.
    checkPriceLimits(form.fields);

    return store.transact([&](WriteTx& tx) {
        const auto product = tx.store().get("products", form.productId);
        // The dialog works on a copy; if the product was deleted meanwhile, writing movements
        // for it would leave lines that belong to nothing.
        if (!product) throw UserError("Ce produit n'existe plus : il a été supprimé entre-temps.");
        // The old stock is the one stored now, not the one the dialog saw when it opened: a sale
        // or another dialog may have changed it since, and the quantity typed is a change.
        const double before = storedNumber(*product, "currentStock");
        // Stored 4 with a typed −6 gives −2, which is refused below; a typed −4 gives 0, which is
        // allowed.
        const double after = before + quantity;
        if (!std::isfinite(after) || after < 0) {
            throw UserError("Le total ne peut pas être négatif. Vérifiez la quantité saisie.");
        }
        checkWithinLimit(after, QUANTITY_LIMIT, "Le stock obtenu");
        // Leaving out the product's own id lets it keep its name or change only its letter case.
        if (findProductByName(tx.db(), name, form.productId)) {
            throw UserError("Un autre produit avec ce nom existe déjà.");
        }
        const double change = after - before;
        std::optional<Instant> day;
        // The entry day is parsed only when the stock changes, so an edit of fields alone accepts
        // any day text, even an empty one.
        if (after != before) {
            day = utcDayStart(trimText(form.entryDay));
            if (!day) throw UserError("La date de la nouvelle entrée est invalide.");
        }
        ProductEditResult result;
        // Returning here, after every check and before any write, makes a check-only call refuse
        // exactly as the real save would.
        if (form.checkOnly) return result;

        const ProductFormFields& fields = form.fields;
        const Instant now = nowInstant();
        nlohmann::json update = productFieldsJson(fields);
        update["name"] = name;
        update["currentStock"] = numberJson(after);
        update["lastUpdated"] = now.ms;
        // lastUpdated takes the moment of saving, not the chosen entry day.
        tx.update("products", form.productId, update);

        // When the stock is unchanged, no movement is written and movementIds stays empty.
        if (!day) return result;
        const nlohmann::json dayInstant = day->ms;

        // A product that never had an entry line (its stock came from before the history was
        // kept) gets its old stock written as the opening line, so the history adds up.
        if (change > 0 && before > 0 && !hasEntryMovement(tx.db(), form.productId)) {
            // The opening line's label uses the unit stored before this edit, which may differ
            // from the form's; nullopt is passed when the product has no unit key.
            const std::string oldLabel =
                unitLabel(product->contains("unit") ? std::optional(storedText(*product, "unit"))
                                                    : std::nullopt,
                          storedText(*product, "otherUnit"));
            auto openingDate = storedInstant(*product, "entryDate");
            if (!openingDate) openingDate = storedInstant(*product, "lastUpdated");
            result.movementIds.push_back(tx.insert(
                "stockMovements",
                {{"productId", form.productId},
                 {"date", openingDate.value_or(now.ms)},
                 {"quantityAdded", numberJson(before)},
                 {"type", MovementType::IN},
                 {"previousStock", 0},
                 {"newStock", numberJson(before)},
                 {"costPriceAtTime", numberJson(storedNumber(*product, "buyPrice"))},
                 {"sellPriceAtTime", numberJson(storedNumber(*product, "sellPrice"))},
                 {"comment", "Ancien stock initial reconstitué avant nouvelle entrée — " +
                                 plainNumberText(before) + " " + oldLabel}}));
        }

        // This label uses the form's unit, the one the product has after the edit.
        const std::string label = unitLabel(fields.unit.unit, fields.unit.otherUnit.value_or(""));
        const std::string comment =
            change > 0 ? "Nouvelle entrée depuis modification produit — +" +
                             plainNumberText(change) + " " + label + " à la date choisie"
                       : "Ajustement stock réel depuis Produits — sortie/correction " +
                             plainNumberText(change);
        // quantityAdded holds the size of the change and the type holds its direction: stock 5
        // lowered by 2 gives quantityAdded 2, ADJUST, 5→3.
        result.movementIds.push_back(
            tx.insert("stockMovements",
                      {{"productId", form.productId},
                       {"date", dayInstant},
                       {"quantityAdded", numberJson(std::fabs(change))},
                       {"type", change > 0 ? MovementType::IN : MovementType::ADJUST},
                       {"previousStock", numberJson(before)},
                       {"newStock", numberJson(after)},
                       {"costPriceAtTime", numberJson(fields.buyPrice)},
                       {"sellPriceAtTime", numberJson(fields.sellPrice)},
                       {"comment", comment}}));
        // When an opening line was written, its id comes first in movementIds.
        return result;
    });
}

}  // namespace koralis
