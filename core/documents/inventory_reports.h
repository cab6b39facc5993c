#pragma once
// The two inventory reports: the automatic inventory (the products with their values and the
// three totals) and the log of manual counts. Each prints exactly the rows the inventory screen
// shows for its search, in the screen's order.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/documents/document_file.h"
#include "core/stock/inventory.h"

namespace koralis {

class Store;

std::vector<std::uint8_t> renderAutomaticInventory(const std::vector<InventoryProduct>& products,
                                                   const InventoryTotals& totals);
std::vector<std::uint8_t> renderManualInventory(const std::vector<ManualInventory>& lines);

enum class InventoryMode { Automatic, Manual };

// "inventaire-automatique-koralis.pdf" or "inventaire-manuel-koralis.pdf" for `search`.
DocumentFile inventoryDocument(Store& store, InventoryMode mode, std::string_view search);

}  // namespace koralis
