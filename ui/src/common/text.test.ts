// The case-mapping table shared with the core's suite: the page and the core must agree on
// which names are the same product and on how a heading is raised.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { lowerText, upperText } from "./index";

type Input = { text: string } | { bytes: string };
interface Case {
  input: Input;
  expected: string;
  fault: string;
}
interface Table {
  lowerText: Case[];
  upperText: Case[];
}

const table = JSON.parse(
  readFileSync(fileURLToPath(new URL("../../../tests/vectors/text.json", import.meta.url)), "utf8"),
) as Table;

// Bytes are decoded as the page decodes any UTF-8 it receives: a broken sequence becomes U+FFFD.
function decode(input: Input): string {
  if ("text" in input) return input.text;
  const bytes = Uint8Array.from(input.bytes.split(" "), (hex) => parseInt(hex, 16));
  return new TextDecoder().decode(bytes);
}

describe("lowerText", () => {
  it.each(table.lowerText)("$input → $expected ($fault)", ({ input, expected }) => {
    expect(lowerText(decode(input))).toBe(expected);
  });
});

describe("upperText", () => {
  it.each(table.upperText)("$input → $expected ($fault)", ({ input, expected }) => {
    expect(upperText(decode(input))).toBe(expected);
  });
});
