#pragma once

namespace koralis {

// A product whose current stock is at or below this is in low stock (a stock of exactly 5 is low).
inline constexpr double LOW_STOCK_THRESHOLD = 5;

inline bool isLowStock(double currentStock) { return currentStock <= LOW_STOCK_THRESHOLD; }

}  // namespace koralis
