#pragma once
// Filling the sheet form from a product of the stock: the product's data at that moment is
// copied; nothing links the sheet to the product afterwards.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/sheets/characteristics.h"
#include "core/store/store.h"

namespace koralis {

// What the import puts into the form; the advised use, the notes and the picture stay as typed.
struct SheetDraft {
    std::string productName;
    std::string category;  // the product's, or the default category
    std::string brand;
    std::string model;
    std::string priceText;  // the selling price as money; empty when it is 0
    // The category's template; a "Garantie" row holds the product's warranty ("12 mois").
    std::vector<Characteristic> characteristics;
};

// A product deleted meanwhile is refused in French.
SheetDraft sheetDraftFromProduct(Store& store, std::int64_t productId);

nlohmann::json toJson(const Characteristic& row);
nlohmann::json toJson(const std::vector<Characteristic>& rows);
nlohmann::json toJson(const SheetDraft& draft);

}  // namespace koralis
