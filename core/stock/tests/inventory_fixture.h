#pragma once
// A shop with the records the inventory screen lists: products as the stock holds them and
// manual counts, written straight into the real store.
#include <optional>
#include <string>

#include "core/api/tests/app_test.h"

namespace koralis::testing {

class InventoryShop : public AppTest {
  protected:
    std::int64_t addProduct(const std::string& name, const std::string& category, double stock = 1,
                            double buy = 0, double sell = 0,
                            std::optional<std::string> brand = std::nullopt,
                            std::optional<std::string> model = std::nullopt,
                            std::optional<std::string> serial = std::nullopt) {
        Product p;
        p.name = name;
        p.category = category;
        p.currentStock = stock;
        p.buyPrice = buy;
        p.sellPrice = sell;
        p.brand = std::move(brand);
        p.model = std::move(model);
        p.serialNumber = std::move(serial);
        return store().transact([&](WriteTx& tx) { return tx.insert(p); });
    }

    // A count on `day` (YYYY-MM-DD, stored as 00:00 UTC), its difference worked out.
    std::int64_t addCount(const std::string& day, const std::string& name,
                          std::optional<std::string> category, double theoretical = 10,
                          double physical = 8, std::optional<std::string> comment = std::nullopt) {
        ManualInventory line;
        line.date = *utcDayStart(day);
        line.productName = name;
        line.category = std::move(category);
        line.theoreticalQty = theoretical;
        line.physicalQty = physical;
        line.difference = physical - theoretical;
        line.comment = std::move(comment);
        return store().transact([&](WriteTx& tx) { return tx.insert(line); });
    }
};

}  // namespace koralis::testing
