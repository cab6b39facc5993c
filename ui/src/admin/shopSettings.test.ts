import { describe, expect, it } from "vitest";
import { draftFromConfig, EMPTY_SHOP_DRAFT, headerPreview, saveConfigArgs, vatStepProblem } from "./shopSettings";

describe("shop settings", () => {
  // Catches: an empty VAT sent as 0, or a VAT of 0 dropped as if empty.
  it.each([
    { vat: "", sent: undefined },
    { vat: "  ", sent: undefined },
    { vat: "0", sent: 0 },
    { vat: "20.5", sent: 20.5 },
  ])("VAT field $vat is sent as $sent", ({ vat, sent }) => {
    const args = saveConfigArgs({ ...EMPTY_SHOP_DRAFT, shopName: "K", vat });
    expect("tvaPercentage" in args).toBe(sent !== undefined);
    if (sent !== undefined) expect(args).toMatchObject({ tvaPercentage: sent });
  });

  // Catches: a stored VAT of 0 shown as an empty field, or absent fields shown as "undefined".
  it.each([
    { config: null, vat: "", nif: "" },
    { config: { shopName: "K", tvaPercentage: 0 }, vat: "0", nif: "" },
    { config: { shopName: "K", tvaPercentage: 20, shopNIF: "NIF-1" }, vat: "20", nif: "NIF-1" },
  ])("the form is filled from $config", ({ config, vat, nif }) => {
    const draft = draftFromConfig(config);
    expect(draft.vat).toBe(vat);
    expect(draft.shopNIF).toBe(nif);
    expect(draft.logo).toBe("");
  });

  // Catches: the preview of an empty form not showing the placeholders a shop owner must see.
  it("previews an empty form with its placeholders and a filled one as typed", () => {
    expect(headerPreview(EMPTY_SHOP_DRAFT)).toEqual({
      name: "NOM DE VOTRE ZUZORIZ KORALIS",
      address: "Adresse non configurée",
      phone: "Tél: ---",
      nif: "NIF: ---",
      stat: "STAT: ---",
    });
    expect(
      headerPreview({ ...EMPTY_SHOP_DRAFT, shopName: "Boutique Élégance", shopPhone: "034", shopSTAT: "S-1" }),
    ).toMatchObject({ name: "BOUTIQUE ÉLÉGANCE", phone: "Tél: 034", nif: "NIF: ---", stat: "STAT: S-1" });
  });
});

describe("the VAT step", () => {
  // Catches: a rate with three decimals saved, or a valid rate (whose hundredths are not exact in
  // binary, like 0.07 or 20.55) refused.
  it.each([
    ["", true],
    ["20", true],
    ["20.55", true],
    ["0.07", true],
    ["-2.5", true],
    ["20.555", false],
    ["0.001", false],
  ])("%s is valid: %s", (text, valid) => {
    expect(vatStepProblem(text) === "").toBe(valid);
  });
});
