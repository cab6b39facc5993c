// The one look of the screens' text fields and selectors.
export const inputClass =
  "w-full rounded-lg border border-wood-muted/40 bg-white px-3 py-2 text-sm text-wood-dark outline-none focus:border-rosewood";
