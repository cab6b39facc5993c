import { describe, expect, it } from "vitest";
import { characteristicSummary, oversizeMessage, pictureImportFailure, storedSizeText } from "./sheetTexts";

describe("the sheet list's characteristics", () => {
  // Catches: more than four rows shown, a wrong separator, an empty cell instead of "-".
  it.each([
    [[], "-"],
    [undefined, "-"],
    [[{ label: "RAM", value: "8 Go" }], "RAM: 8 Go"],
    [
      [
        { label: "Écran", value: "6,1" },
        { label: "RAM", value: "8 Go" },
        { label: "Stockage", value: "256 Go" },
        { label: "Caméra", value: "48 Mpx" },
        { label: "Batterie", value: "3349 mAh" },
      ],
      "Écran: 6,1 • RAM: 8 Go • Stockage: 256 Go • Caméra: 48 Mpx",
    ],
  ])("%j reads %s", (rows, text) => {
    expect(characteristicSummary(rows)).toBe(text);
  });
});

describe("the picture's messages", () => {
  // Catches: a size in bytes or truncated instead of rounded, the error's message without its
  // "Error: " form.
  it("writes sizes in whole kilobytes and errors in their text form", () => {
    expect(storedSizeText(99_900)).toBe("Taille stockée : 98 Ko");
    expect(oversizeMessage(130_000)).toBe(
      "Image compressée à 127 Ko. Pour respecter 100 Ko, choisissez une image plus simple ou moins grande.",
    );
    expect(pictureImportFailure(new Error("Image illisible."))).toBe("Image non importée : Error: Image illisible.");
  });
});
