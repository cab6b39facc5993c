/*
 * Saves and deletes product sheets inside store transactions. saveProductSheet first builds the
 * whole record from the form: trimmed texts, the default category, the filled rows, the picture
 * size and the timestamps. It then either puts the record under the edited id or inserts it and
 * takes the new id.
 */
#include "core/sheets/sheet_saving.h"

#include "core/api/errors.h"
#include "core/common/categories.h"
#include "core/common/dates.h"
#include "core/common/text.h"

namespace koralis {

std::int64_t dataUrlByteSize(std::string_view dataUrl) {
    const auto comma = dataUrl.find(',');
    const std::size_t length = comma == std::string_view::npos ? 0 : dataUrl.size() - comma - 1;
    // Four base64 characters stand for three bytes, rounded up, with padding counted: "QUJDRA=="
    // has 8 characters after the comma, so (8*3+3)/4 = 6.
    return static_cast<std::int64_t>((length * 3 + 3) / 4);
}

ProductProfile saveProductSheet(Store& store, const SheetForm& form) {
    ProductProfile sheet;
    sheet.productName = trimText(form.productName);
    // Refused before any transaction starts, so a blank name writes nothing.
    if (sheet.productName.empty()) throw UserError("Nom du produit obligatoire.");
    sheet.category = presentText(form.category).value_or(std::string(DEFAULT_CATEGORY));
    sheet.brand = presentText(form.brand);
    sheet.model = presentText(form.model);
    sheet.priceText = presentText(form.priceText);
    sheet.targetUse = presentText(form.targetUse);
    sheet.imageDataUrl = presentText(form.imageDataUrl);
    sheet.imageSizeBytes = static_cast<double>(sheet.imageDataUrl ? dataUrlByteSize(*sheet.imageDataUrl) : 0);
    for (const auto& row : form.characteristics) {
        if (isFilled(row)) sheet.characteristics.items.push_back({{"label", row.label}, {"value", row.value}});
    }
    sheet.notes = presentText(form.notes);
    sheet.updatedAt = nowInstant();
    // createdAt starts equal to updatedAt; for an edited sheet that still exists, it is replaced
    // below by the stored value.
    sheet.createdAt = sheet.updatedAt;
    return store.transact([&](WriteTx& tx) {
        if (form.id) {
            // A sheet deleted meanwhile comes back under its id rather than losing what was typed.
            if (const auto edited = tx.store().get<ProductProfile>(*form.id)) sheet.createdAt = edited->createdAt;
            sheet.id = form.id;
            tx.put(sheet);
        } else {
            sheet.id = tx.insert(sheet);
        }
        return sheet;
    });
}

bool deleteProductSheet(Store& store, std::int64_t id) {
    return store.transact([&](WriteTx& tx) { return tx.remove(ProductProfile::TABLE, id); });
}

}  // namespace koralis
