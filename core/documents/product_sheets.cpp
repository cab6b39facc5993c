// What both sheet documents share: the rows they draw, and reading the stored sheet.
#include "core/documents/product_sheets.h"

#include "core/api/errors.h"
#include "core/store/store.h"

namespace koralis {
namespace {

// Gives the member's text only when it is present and a string; a missing member or one holding a
// number, null or object reads as an empty string, so a malformed item never makes get throw.
std::string textMember(const nlohmann::json& row, const char* name) {
    const auto it = row.find(name);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing sheet is turned into the user's message here, so both documents refuse an unknown id
// the same way before any drawing starts.
ProductProfile storedSheet(Store& store, std::int64_t id) {
    auto sheet = store.get<ProductProfile>(id);
    if (!sheet) throw UserError("Fiche produit introuvable.");
    return std::move(*sheet);
}

}  // namespace

// Items that are not objects are skipped, the rest keep their stored order, and isFilled decides
// which label/value pairs are drawn.
std::vector<Characteristic> filledCharacteristics(const ProductProfile& sheet) {
    std::vector<Characteristic> rows;
    for (const auto& item : sheet.characteristics.items) {
        if (!item.is_object()) continue;
        Characteristic row{textMember(item, "label"), textMember(item, "value")};
        if (isFilled(row)) rows.push_back(std::move(row));
    }
    return rows;
}

DocumentFile advertisingPictureDocument(Store& store, std::int64_t id) {
    const auto sheet = storedSheet(store, id);
    return {fileNamePiece(sheet.productName) + "-publicite.jpg", JPEG_MIME_TYPE,
            renderAdvertisingPicture(sheet)};
}

DocumentFile productSheetDocument(Store& store, std::int64_t id) {
    const auto sheet = storedSheet(store, id);
    return {fileNamePiece(sheet.productName) + "-fiche-produit.pdf", PDF_MIME_TYPE,
            renderProductSheetPdf(sheet)};
}

}  // namespace koralis
