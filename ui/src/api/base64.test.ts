import { describe, expect, it } from "vitest";
import { isByteList, toBase64 } from "./base64";

describe("toBase64", () => {
  // Catches: a wrong tail (one or two bytes left over) or a byte above 127 mangled as UTF-8.
  it.each([
    { bytes: [], text: "" },
    { bytes: [37], text: "JQ==" },
    { bytes: [37, 80], text: "JVA=" },
    { bytes: [37, 80, 68, 70, 0, 255], text: "JVBERgD/" },
  ])("$bytes → $text", ({ bytes, text }) => {
    expect(toBase64(bytes)).toBe(text);
  });

  // Catches: spreading every byte as one argument, which overflows the stack on a real document.
  // A megabyte is far past the engine's limit on arguments; the time limit is for a loaded machine.
  it("encodes a document of a megabyte", { timeout: 30_000 }, () => {
    const bytes = new Uint8Array(1_000_000);
    for (let i = 0; i < bytes.length; i++) bytes[i] = i % 256;
    const text = toBase64(bytes);
    expect(text.length).toBe(Math.ceil(bytes.length / 3) * 4);
    expect(atob(text.slice(0, 8))).toBe(String.fromCharCode(0, 1, 2, 3, 4, 5));
  });
});

describe("isByteList", () => {
  // Catches: a value the host must refuse by name being silently wrapped into base64.
  it.each([
    { values: [0, 255], bytes: true },
    { values: [1, 256], bytes: false },
    { values: [-1], bytes: false },
    { values: [1.5], bytes: false },
    { values: ["1"], bytes: false },
  ])("$values → $bytes", ({ values, bytes }) => {
    expect(isByteList(values)).toBe(bytes);
  });
});
