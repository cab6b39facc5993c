// Products and stock movements as the core sends them: the domain's field names, date-times as
// ISO texts, absent fields absent.
export interface Product {
  id: number;
  name: string;
  category?: string;
  brand?: string;
  model?: string;
  serialNumber?: string;
  warrantyMonths?: number;
  buyPrice: number;
  sellPrice: number;
  currentStock: number;
  unit?: string;
  otherUnit?: string;
  entryDate?: string;
  lastUpdated?: string;
}

export interface StockMovement {
  id: number;
  productId: number;
  date?: string;
  quantityAdded: number;
  type: "IN" | "OUT" | "ADJUST";
  previousStock?: number;
  newStock?: number;
  costPriceAtTime?: number;
  sellPriceAtTime?: number;
  comment?: string;
}

export interface EntryHistoryLine {
  movement: StockMovement;
  product: Product;
}

// What `stock_entry_history` answers: the lines shown (the first 120 matches).
export interface EntryHistory {
  lines: EntryHistoryLine[];
}

// What `stock_entry_figures` answers: the figures over every match.
export interface EntryHistoryFigures {
  matchCount: number;
  productCount: number;
  totalAmount: number;
}

// The stock's value over every product, whatever the search shows.
export interface StockTotals {
  buy: number;
  sell: number;
  margin: number;
}

// The automatic inventory's figures over every product the search finds.
export interface InventoryFigures {
  matchCount: number;
  totals: { quantity: number; buyValue: number; sellValue: number };
}

// One physical count of the manual inventory.
export interface ManualCount {
  id: number;
  date: string;
  productName: string;
  category?: string;
  theoreticalQty: number;
  physicalQty: number;
  difference: number;
  comment?: string;
}
