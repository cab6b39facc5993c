// The shared table of format cases, also read by the core's suite, so both languages agree.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { afterAll, describe, expect, it } from "vitest";
import {
  categoryFamily,
  categoryHeading,
  customUnitNames,
  formatAriary,
  formatDateTime,
  invoiceNumber,
  isLowStock,
  localDayBounds,
  normalizeUnitText,
  parseInstant,
  parseUnitSelectValue,
  resolveUnit,
  unitLabel,
  unitSelectValue,
  utcDayOf,
  utcDayStartIso,
} from "./index";

type Encoded = { number: number } | { special: "NaN" | "Infinity" | "-Infinity" } | { text: string } | { absent: true };

interface Table {
  formatAriary: { input: Encoded; expected: string }[];
  formatDateTime: { input: Encoded; expected: Record<string, string> }[];
  localDayBounds: { day: string; expected: Record<string, { start: string; end: string }> }[];
  parseInstant: { text: string; expected: Record<string, string> }[];
  utcDay: { day: string; instant: string }[];
  invoiceNumber: { input: number; expected: string }[];
  categoryFamily: { input: string; expected: string }[];
  categoryHeading: { input: string | null; expected: string }[];
  normalizeUnitText: { input: string; expected: string }[];
  unitLabel: { unit: string | null; otherUnit: string; expected: string }[];
  resolveUnit: { unit: string; otherUnit: string; expected: { unit: string; otherUnit?: string } }[];
  customUnitNames: { otherUnits: string[]; typed: string; expected: string[] }[];
  unitSelectValue: { unit: string; otherUnit: string; expected: string }[];
  parseUnitSelectValue: { input: string; expected: { unit: string; otherUnit: string } }[];
  lowStock: { stock: number; low: boolean }[];
}

const table = JSON.parse(
  readFileSync(fileURLToPath(new URL("../../../tests/vectors/formats.json", import.meta.url)), "utf8"),
) as Table;

function decode(input: Encoded): unknown {
  if ("number" in input) return input.number;
  if ("special" in input) return Number(input.special);
  if ("text" in input) return input.text;
  return undefined;
}

const originalZone = process.env.TZ;
function inZone<T>(zone: string, run: () => T): T {
  process.env.TZ = zone;
  return run();
}
afterAll(() => {
  if (originalZone === undefined) delete process.env.TZ;
  else process.env.TZ = originalZone;
});

describe("formatAriary", () => {
  it.each(table.formatAriary)("$input → $expected", ({ input, expected }) => {
    expect(formatAriary(decode(input))).toBe(expected);
  });
});

describe("formatDateTime", () => {
  const cases = table.formatDateTime.flatMap(({ input, expected }) =>
    Object.entries(expected).map(([zone, text]) => ({ input, zone, text })),
  );
  it.each(cases)("$input in $zone → $text", ({ input, zone, text }) => {
    const value = decode(input) as string | number | undefined;
    expect(inZone(zone, () => formatDateTime(value))).toBe(text);
  });
});

describe("localDayBounds", () => {
  const cases = table.localDayBounds.flatMap(({ day, expected }) =>
    Object.entries(expected).map(([zone, bounds]) => ({ day, zone, bounds })),
  );
  it.each(cases)("$day in $zone", ({ day, zone, bounds }) => {
    expect(inZone(zone, () => localDayBounds(day))).toEqual(bounds);
  });
});

describe("parseInstant", () => {
  const cases = table.parseInstant.flatMap(({ text, expected }) =>
    Object.entries(expected).map(([zone, iso]) => ({ text, zone, iso })),
  );
  it.each(cases)("$text in $zone → $iso", ({ text, zone, iso }) => {
    expect(inZone(zone, () => parseInstant(text)?.toISOString())).toBe(iso);
  });
});

describe("date fields", () => {
  it.each(table.utcDay)("$day ↔ $instant", ({ day, instant }) => {
    expect(utcDayStartIso(day)).toBe(instant);
    expect(utcDayOf(instant)).toBe(day);
  });
});

describe("invoiceNumber", () => {
  it.each(table.invoiceNumber)("$input → $expected", ({ input, expected }) => {
    expect(invoiceNumber(input)).toBe(expected);
  });
});

describe("categories", () => {
  it.each(table.categoryFamily)("family of '$input' → $expected", ({ input, expected }) => {
    expect(categoryFamily(input)).toBe(expected);
  });
  it.each(table.categoryHeading)("heading of '$input' → $expected", ({ input, expected }) => {
    expect(categoryHeading(input)).toBe(expected);
  });
});

describe("units", () => {
  it.each(table.normalizeUnitText)("normalise '$input'", ({ input, expected }) => {
    expect(normalizeUnitText(input)).toBe(expected);
  });
  it.each(table.unitLabel)("label of $unit/'$otherUnit' → $expected", ({ unit, otherUnit, expected }) => {
    expect(unitLabel(unit, otherUnit)).toBe(expected);
  });
  it.each(table.resolveUnit)("resolve $unit/'$otherUnit'", ({ unit, otherUnit, expected }) => {
    expect(resolveUnit(unit, otherUnit)).toEqual(expected);
  });
  it.each(table.customUnitNames)("free names of $otherUnits + '$typed'", ({ otherUnits, typed, expected }) => {
    const products = otherUnits.map((otherUnit) => ({ unit: "autre", otherUnit }));
    // Products with a fixed unit never contribute, whatever their leftover free name says.
    products.push({ unit: "PIECE", otherUnit: "carton fantôme" });
    expect(customUnitNames(products, typed)).toEqual(expected);
  });
  it.each(table.unitSelectValue)("selector value of $unit/'$otherUnit'", ({ unit, otherUnit, expected }) => {
    expect(unitSelectValue(unit, otherUnit)).toBe(expected);
  });
  it.each(table.parseUnitSelectValue)("parse selector value '$input'", ({ input, expected }) => {
    expect(parseUnitSelectValue(input)).toEqual(expected);
  });
});

describe("low stock", () => {
  it.each(table.lowStock)("stock $stock low: $low", ({ stock, low }) => {
    expect(isLowStock(stock)).toBe(low);
  });
});
