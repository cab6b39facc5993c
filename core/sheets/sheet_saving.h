#pragma once
// Saving and deleting product sheets. A sheet is a sales presentation of a product, independent
// of the stock once written; saving asks nothing and replaces an edited sheet whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/sheets/characteristics.h"
#include "core/store/records.h"
#include "core/store/store.h"

namespace koralis {

// The sheet form as the page holds it.
struct SheetForm {
    std::optional<std::int64_t> id;  // the sheet being edited; none for a new sheet
    std::string productName;
    std::string category;
    std::string brand;
    std::string model;
    std::string priceText;
    std::string targetUse;
    std::string imageDataUrl;  // a JPEG data URL, or empty
    std::vector<Characteristic> characteristics;
    std::string notes;
};

// Adds the sheet, or replaces the edited one whole under its id (a field left empty disappears),
// keeping its createdAt. Texts are trimmed and absent when empty; a blank category is the default
// one; rows whose label and value are both blank are dropped, the others kept as typed; the
// picture's size is worked out from its data URL. An empty name is refused in French.
ProductProfile saveProductSheet(Store& store, const SheetForm& form);

// Returns false when the sheet did not exist.
bool deleteProductSheet(Store& store, std::int64_t id);

// The bytes a data URL's base64 part stands for (rounded up); 0 without a comma.
std::int64_t dataUrlByteSize(std::string_view dataUrl);

}  // namespace koralis
