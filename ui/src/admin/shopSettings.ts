// The shop settings form: what it holds, how the stored record fills it, what a save sends, and
// the document header it previews.

export interface ShopConfig {
  id?: number;
  shopName?: string;
  shopPhone?: string;
  shopAddress?: string;
  shopNIF?: string;
  shopSTAT?: string;
  tvaPercentage?: number;
  currency?: string;
  logo?: string;
}

// One text per field, as typed.
export interface ShopDraft {
  shopName: string;
  shopPhone: string;
  shopAddress: string;
  shopNIF: string;
  shopSTAT: string;
  vat: string;
  logo: string;
}

export const EMPTY_SHOP_DRAFT: ShopDraft = {
  shopName: "",
  shopPhone: "",
  shopAddress: "",
  shopNIF: "",
  shopSTAT: "",
  vat: "",
  logo: "",
};

export function draftFromConfig(config: ShopConfig | null | undefined): ShopDraft {
  if (!config) return EMPTY_SHOP_DRAFT;
  return {
    shopName: config.shopName ?? "",
    shopPhone: config.shopPhone ?? "",
    shopAddress: config.shopAddress ?? "",
    shopNIF: config.shopNIF ?? "",
    shopSTAT: config.shopSTAT ?? "",
    vat: typeof config.tvaPercentage === "number" ? String(config.tvaPercentage) : "",
    logo: config.logo ?? "",
  };
}

// The arguments of save_config: the VAT is left out when its field is empty (0 is a rate).
export function saveConfigArgs(draft: ShopDraft) {
  const { vat, ...fields } = draft;
  return vat.trim() === "" ? fields : { ...fields, tvaPercentage: Number(vat) };
}

// The VAT field's step is 0.01: a rate with more decimals keeps the form from submitting, with
// this text in the browser's own bubble. (The browser cannot check the step itself here: the page
// keeps the field's value attribute in step with what is typed, and the step counts from it.)
export function vatStepProblem(text: string): string {
  const value = Number(text);
  if (text.trim() === "" || !Number.isFinite(value)) return "";
  const hundredths = value * 100;
  return Math.abs(hundredths - Math.round(hundredths)) < 1e-6 ? "" : "Saisissez un taux avec au plus deux décimales (pas de 0,01).";
}

export interface HeaderPreview {
  name: string;
  address: string;
  phone: string;
  nif: string;
  stat: string;
}

// The header every document prints, from the form as typed.
export function headerPreview(draft: ShopDraft): HeaderPreview {
  return {
    name: draft.shopName ? draft.shopName.toUpperCase() : "NOM DE VOTRE ZUZORIZ KORALIS",
    address: draft.shopAddress || "Adresse non configurée",
    phone: `Tél: ${draft.shopPhone || "---"}`,
    nif: `NIF: ${draft.shopNIF || "---"}`,
    stat: `STAT: ${draft.shopSTAT || "---"}`,
  };
}
