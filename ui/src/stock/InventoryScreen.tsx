import { useState } from "react";
import { saveDocument, useSearchText } from "../api";
import { ListSearchBar, RaisedButton } from "../components";
import { reportActionFailure } from "./actionErrors";
import { AutomaticInventory } from "./AutomaticInventory";
import { ManualCountForm } from "./ManualCountForm";
import { ManualCountLog } from "./ManualCountLog";
import { AUTOMATIC_PDF_FAILED, MANUAL_PDF_FAILED } from "./inventoryTexts";

type Mode = "automatic" | "manual";

// The stock as the products hold it, and the log of physical counts beside what the application
// expected. Neither mode changes the stock. One search serves both modes and their reports.
export default function InventoryScreen() {
  const [mode, setMode] = useState<Mode>("automatic");
  const [typed, setTyped] = useState("");
  const search = useSearchText(typed);
  const [saving, setSaving] = useState(false);

  async function saveReport() {
    setSaving(true);
    try {
      // The report prints exactly the rows the list shows: the search the list was read with.
      await saveDocument("inventory_document", { mode: mode === "automatic" ? "AUTOMATIC" : "MANUAL", search });
    } catch (error) {
      reportActionFailure(error, mode === "automatic" ? AUTOMATIC_PDF_FAILED : MANUAL_PDF_FAILED);
    } finally {
      setSaving(false);
    }
  }

  const modeButton = (value: Mode, text: string) => (
    <RaisedButton
      look={mode === value ? "active" : "light"}
      className="px-4 py-2 text-sm font-bold"
      aria-pressed={mode === value}
      onClick={() => setMode(value)}
    >
      {text}
    </RaisedButton>
  );

  return (
    <div className="flex flex-col gap-5">
      <header className="flex flex-wrap items-end justify-between gap-4 rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
        <div>
          <p className="text-xs font-bold uppercase tracking-widest text-rosewood-light">Contrôle physique et automatique</p>
          <h1 className="text-2xl font-black tracking-wide text-wood-dark">INVENTAIRE KORALIS</h1>
        </div>
        <div className="flex gap-3">
          {modeButton("automatic", "Inventaire automatique")}
          {modeButton("manual", "Inventaire manuel")}
        </div>
      </header>
      <ListSearchBar
        className="rounded-2xl border border-rosewood/20 bg-white/80 p-3 shadow-sm"
        label="Rechercher dans l'inventaire"
        placeholder="Rechercher dans l'inventaire..."
        typed={typed}
        onTyped={setTyped}
      >
        <RaisedButton className="whitespace-nowrap px-4 py-2 text-sm font-bold" disabled={saving} onClick={() => void saveReport()}>
          PDF {mode === "automatic" ? "automatique" : "manuel"}
        </RaisedButton>
      </ListSearchBar>
      {mode === "automatic" ? (
        <AutomaticInventory search={search} />
      ) : (
        <div className="grid grid-cols-1 items-start gap-5 xl:grid-cols-[22rem_1fr]">
          <ManualCountForm />
          <ManualCountLog search={search} />
        </div>
      )}
    </div>
  );
}
