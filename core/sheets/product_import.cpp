/*
 * Copies a stock product into a sheet draft and turns drafts and rows into JSON.
 * sheetDraftFromProduct reads the product once and fills the names and the price. It then picks
 * the template from the resolved category and writes the warranty into each row whose label
 * contains "garantie".
 */
#include "core/sheets/product_import.h"

#include "core/api/errors.h"
#include "core/common/categories.h"
#include "core/common/money.h"
#include "core/common/text.h"
#include "core/store/records.h"

namespace koralis {

SheetDraft sheetDraftFromProduct(Store& store, std::int64_t productId) {
    const auto product = store.get<Product>(productId);
    if (!product) throw UserError("Ce produit n'existe plus dans le stock.");
    SheetDraft draft;
    draft.productName = product->name;
    // The template below is chosen from this resolved category, so a product without one gets the
    // default category's rows.
    draft.category = product->category.empty() ? std::string(DEFAULT_CATEGORY) : product->category;
    draft.brand = product->brand.value_or("");
    draft.model = product->model.value_or("");
    // A price of 0 leaves priceText empty instead of formatting a zero amount.
    if (product->sellPrice != 0) draft.priceText = formatAriary(product->sellPrice);
    draft.characteristics = characteristicTemplate(draft.category);
    const double warranty = product->warrantyMonths.value_or(0);
    if (warranty != 0) {
        for (auto& row : draft.characteristics) {
            // Every matching row is filled, not only the first; warrantyMonths 12 gives "12 mois".
            if (lowerText(row.label).find("garantie") != std::string::npos) {
                row.value = plainNumberText(warranty) + " mois";
            }
        }
    }
    return draft;
}

nlohmann::json toJson(const Characteristic& row) { return {{"label", row.label}, {"value", row.value}}; }

nlohmann::json toJson(const std::vector<Characteristic>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& row : rows) list.push_back(toJson(row));
    return list;
}

nlohmann::json toJson(const SheetDraft& draft) {
    return {{"productName", draft.productName}, {"category", draft.category},
            {"brand", draft.brand},             {"model", draft.model},
            {"priceText", draft.priceText},     {"characteristics", toJson(draft.characteristics)}};
}

}  // namespace koralis
