/*
 * Records goods arriving through the entry form. enterProduct checks the name, a finite and
 * strictly positive quantity within QUANTITY_LIMIT, the prices and the entry day, all before
 * opening a transaction. Inside it, a product with the same name, ignoring letter case, is
 * replenished; otherwise a new product is inserted. Either way, one IN movement is written from
 * the shared template, with its productId, previous and new stock filled in.
 */
#include "core/stock/product_entry.h"

#include <cmath>

#include "core/api/errors.h"
#include "core/common/limits.h"
#include "core/common/text.h"
#include "core/stock/product_lookup.h"
#include "core/store/record_json.h"

namespace koralis {
namespace {

// Whole stock figures cross as the page writes numbers.
std::string figure(double value) { return plainNumberText(value); }

// A missing or non-number stock counts as 0.
double storedStock(const nlohmann::json& product) {
    const auto it = product.find("currentStock");
    return it != product.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

ProductEntryResult enterProduct(Store& store, const ProductEntryForm& form) {
    const std::string name = trimText(form.name);
    const double quantity = quantityFieldValue(form.quantity);
    if (name.empty()) throw UserError("Veuillez saisir la dénomination du produit.");
    if (!std::isfinite(quantity)) throw UserError("La quantité saisie est invalide.");
    // Zero is refused along with negative values: "0" or "-2" both stop here.
    if (quantity <= 0) {
        throw UserError(
            "Pour créer un nouveau produit dans l’onglet Produits, la quantité initiale doit être "
            "supérieure à zéro. Le stock peut ensuite devenir 0 par vente, sortie ou ajustement.");
    }
    checkWithinLimit(quantity, QUANTITY_LIMIT, "La quantité saisie");
    checkPriceLimits(form.fields);
    // An empty or malformed day is refused before anything is written.
    const auto entryDay = utcDayStart(trimText(form.entryDay));
    if (!entryDay) throw UserError("La date d'entrée est invalide.");

    const ProductFormFields& fields = form.fields;
    const std::string label = unitLabel(fields.unit.unit, fields.unit.otherUnit.value_or(""));
    // This one instant dates the movement and the product's lastUpdated, plus entryDate for a new
    // product.
    const nlohmann::json entryInstant = entryDay->ms;

    return store.transact([&](WriteTx& tx) {
        ProductEntryResult result;
        // The template holds the fields common to both branches; each branch adds productId,
        // previousStock, newStock and comment.
        nlohmann::json movement{
            {"date", entryInstant},
            {"quantityAdded", numberJson(quantity)},
            {"type", MovementType::IN},
            {"costPriceAtTime", numberJson(fields.buyPrice)},
            {"sellPriceAtTime", numberJson(fields.sellPrice)},
        };

        if (const auto existing = findProductByName(tx.db(), name)) {
            // The id was found within the same transaction just before, so the product is read
            // through it directly.
            const double previous = storedStock(*tx.store().get("products", *existing));
            const double total = previous + quantity;
            // Each part can pass alone while their sum fails: a stored 4 plus 3 gives 7, and that
            // total is checked against the limit.
            checkWithinLimit(total, QUANTITY_LIMIT, "Le stock obtenu");
            // The stored name and first entry date stay; everything the form holds replaces
            // what the product had, absent fields included.
            nlohmann::json update = productFieldsJson(fields);
            update["currentStock"] = numberJson(total);
            // A replenishment moves lastUpdated to the entry day, not to the moment of saving.
            update["lastUpdated"] = entryInstant;
            tx.update("products", *existing, update);

            movement["productId"] = *existing;
            movement["previousStock"] = numberJson(previous);
            movement["newStock"] = numberJson(total);
            movement["comment"] =
                "Nouvelle entrée du produit existant — " + figure(quantity) + " " + label;
            result.productId = *existing;
            result.movementId = tx.insert("stockMovements", movement);
            // replenished and message are set only in this branch; a new product leaves message
            // empty.
            result.replenished = true;
            result.message = "Produit existant mis à jour. Total stock : " + figure(previous) +
                             " + " + figure(quantity) + " = " + figure(total) +
                             ". L'historique garde cette entrée séparée à la date choisie.";
            return result;
        }

        nlohmann::json product = productFieldsJson(fields);
        product["name"] = name;
        product["currentStock"] = numberJson(quantity);
        product["entryDate"] = entryInstant;
        product["lastUpdated"] = entryInstant;
        // The product and its first movement are written together: a product must never exist
        // without the entry line that explains its stock.
        result.productId = tx.insert("products", product);
        movement["productId"] = result.productId;
        // A new product starts from nothing, so its movement goes from 0 to the entered quantity.
        movement["previousStock"] = 0;
        movement["newStock"] = numberJson(quantity);
        movement["comment"] = "Création nouveau produit avec quantité initiale (" + label + ")";
        result.movementId = tx.insert("stockMovements", movement);
        return result;
    });
}

}  // namespace koralis
