// Product sheets as the core sends them: the domain's field names, date-times as ISO texts,
// absent fields absent.

export interface Characteristic {
  label: string;
  value: string;
}

export interface ProductSheet {
  id: number;
  productName: string;
  category?: string;
  brand?: string;
  model?: string;
  priceText?: string;
  targetUse?: string;
  // Only on a sheet read whole (get_record): a list row carries `hasImage` instead.
  imageDataUrl?: string;
  imageSizeBytes?: number;
  characteristics?: Characteristic[];
  notes?: string;
  createdAt?: string;
  updatedAt?: string;
  hasImage?: boolean;
}

// What `product_sheet_draft` answers: the form's fields filled from a product of the stock.
export interface SheetDraft {
  productName: string;
  category: string;
  brand: string;
  model: string;
  priceText: string;
  characteristics: Characteristic[];
}
