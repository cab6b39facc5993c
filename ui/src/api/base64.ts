// Bytes as base64 text, the form in which they cross the window's bridge: a third of the size of
// a JSON array of numbers, and read by the host in one pass.

// Spread in slices: one argument per byte would overflow the call stack on a large document.
const SLICE = 0x8000;

export function isByteList(values: ArrayLike<unknown>): values is ArrayLike<number> {
  for (let i = 0; i < values.length; i += 1) {
    const value = values[i];
    if (typeof value !== "number" || !Number.isInteger(value) || value < 0 || value > 255) return false;
  }
  return true;
}

export function toBase64(bytes: ArrayLike<number>): string {
  let binary = "";
  for (let start = 0; start < bytes.length; start += SLICE) {
    const slice = Array.prototype.slice.call(bytes, start, start + SLICE) as number[];
    binary += String.fromCharCode(...slice);
  }
  return btoa(binary);
}
