import { cx, showMessage } from "../common";
import { RaisedButton } from "../components";
import { clearDefaultInvoiceFormat, type InvoiceFormat } from "./invoiceFormat";
import { DEFAULT_FORMAT_RESET } from "./posTexts";

interface InvoiceFormatBlockProps {
  format: InvoiceFormat;
  makeDefault: boolean;
  onFormat: (format: InvoiceFormat) => void;
  onMakeDefault: (on: boolean) => void;
}

const FORMATS: { format: InvoiceFormat; label: string }[] = [
  { format: "A4", label: "A4 Standard" },
  { format: "THERMAL", label: "Papier thermique" },
];

export function InvoiceFormatBlock({ format, makeDefault, onFormat, onMakeDefault }: InvoiceFormatBlockProps) {
  function resetDefault() {
    clearDefaultInvoiceFormat();
    onFormat("A4");
    onMakeDefault(false);
    void showMessage(DEFAULT_FORMAT_RESET);
  }

  return (
    <div className="flex flex-col gap-2">
      <p className="text-[11px] font-black uppercase tracking-wide text-wood-muted">Format de facture à générer</p>
      <div className="grid grid-cols-2 gap-2">
        {FORMATS.map((f) => (
          <RaisedButton key={f.format} look={format === f.format ? "primary" : "light"} aria-pressed={format === f.format} className="px-2 py-2 text-xs font-black" onClick={() => onFormat(f.format)}>
            {f.label}
          </RaisedButton>
        ))}
      </div>
      <label className="flex items-center gap-2 text-xs font-bold text-wood-dark">
        <input type="checkbox" className="accent-rosewood" checked={makeDefault} onChange={(e) => onMakeDefault(e.target.checked)} />
        Utiliser ce format comme choix par défaut
      </label>
      <button type="button" className={cx("self-start text-xs font-bold text-rosewood underline")} onClick={resetDefault}>
        Réinitialiser le choix par défaut
      </button>
    </div>
  );
}
