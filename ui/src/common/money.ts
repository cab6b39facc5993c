// Money is shown in whole ariary: 1.234.568 Ar. One formatter for the whole page.

export function formatAriary(amount: unknown): string {
  // Anything that is not a finite number (texts included) counts as nothing owed.
  const value = typeof amount === "number" && Number.isFinite(amount) ? amount : 0;
  // Halves go upwards (2.5 → 3, −2.5 → −2), which is exactly Math.round. Adding 0 turns −0 into 0
  // so that −0.4 shows as "0 Ar", never "-0 Ar".
  const whole = Math.round(value) + 0;
  // String() writes 1e21 and above with an exponent; BigInt writes every digit, as the core does.
  const digits = BigInt(Math.abs(whole)).toString();
  const grouped = digits.replace(/\B(?=(\d{3})+(?!\d))/g, ".");
  return `${whole < 0 ? "-" : ""}${grouped} Ar`;
}

// The number alone, where a screen or document shows it without the currency.
export function formatAriaryDigits(amount: unknown): string {
  return formatAriary(amount).replace(" Ar", "");
}
