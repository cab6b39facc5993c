// Letter case for comparing, searching and headings: Unicode's full case mapping in the root
// locale ("10Ω" ↔ "10ω", "ß" → "SS", final sigma). The core's lowerText/upperText follow the same
// rules, so both sides agree on which names are the same; tests/vectors/text.json holds the cases
// that prove it.

export function lowerText(text: string): string {
  return text.toLowerCase();
}

export function upperText(text: string): string {
  return text.toUpperCase();
}
