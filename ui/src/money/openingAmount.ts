// The opening fund typed in the field. Only a whole decimal number counts; an empty or unreadable
// field is 0, and a negative amount is kept as typed. The core reads a text the same way.
const DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

export function openingAmount(fieldText: string): number {
  const text = fieldText.trim();
  if (!DECIMAL.test(text)) return 0;
  const amount = Number(text);
  return Number.isFinite(amount) ? amount : 0;
}
