import { headerPreview, type ShopDraft } from "./shopSettings";

// The head of every document, as the form reads now (saved or not).
export function HeaderPreview({ draft }: { draft: ShopDraft }) {
  const preview = headerPreview(draft);
  return (
    <section aria-labelledby="header-preview-title" className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
      <h2 id="header-preview-title" className="mb-3 text-base font-black text-wood-dark">
        Aperçu En-tête Document
      </h2>
      <div data-testid="header-preview" className="rounded-2xl border border-wood-muted/30 bg-white p-5 text-wood-dark">
        <div className="text-center">
          <p className="text-lg font-black tracking-wide">{preview.name}</p>
          <p className="text-sm">{preview.address}</p>
          <p className="text-sm">{preview.phone}</p>
        </div>
        <hr className="my-3 border-wood-muted/40" />
        <div className="flex justify-between text-xs font-bold">
          <span>{preview.nif}</span>
          <span>{preview.stat}</span>
        </div>
      </div>
    </section>
  );
}
