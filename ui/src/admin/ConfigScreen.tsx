import { useState } from "react";
import { errorText, invoke, useLiveQuery } from "../api";
import { askConfirmation } from "../common";
import { BackupSection } from "./BackupSection";
import { CONFIG_SAVED, CONFIG_SAVE_FAILED, SAVE_CONFIG_QUESTION } from "./configTexts";
import { HeaderPreview } from "./HeaderPreview";
import { ResetSection } from "./ResetSection";
import { ShopSettingsForm } from "./ShopSettingsForm";
import { draftFromConfig, saveConfigArgs, type ShopConfig, type ShopDraft } from "./shopSettings";

const readConfig = () => invoke<ShopConfig | null>("read_config");

export default function ConfigScreen() {
  const config = useLiveQuery(readConfig, [], ["config"]);
  const [draft, setDraft] = useState<ShopDraft>(() => draftFromConfig(config));
  // Whenever the stored record arrives or changes (a save re-reads it), every field follows it.
  const [filledFrom, setFilledFrom] = useState(config);
  if (config !== filledFrom) {
    setFilledFrom(config);
    setDraft(draftFromConfig(config));
  }

  async function save() {
    if (!(await askConfirmation(SAVE_CONFIG_QUESTION))) return;
    // The page-wide alert: inside the window the native box, which the screen does not wait
    // for; in a browser the page's own box, with the text as it stands.
    try {
      await invoke("save_config", saveConfigArgs(draft));
      window.alert(CONFIG_SAVED);
    } catch (error) {
      console.error(`${CONFIG_SAVE_FAILED} ${errorText(error)}`);
      window.alert(CONFIG_SAVE_FAILED);
    }
  }

  return (
    <section aria-labelledby="config-title" className="flex flex-col gap-5">
      <div className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
        <h1 id="config-title" className="text-2xl font-black text-wood-dark">
          Configuration du Magasin Koralis
        </h1>
        <p className="text-sm text-wood-muted">
          Personnalisez les informations de votre boutique de téléphones, tablettes, ordinateurs et accessoires
        </p>
      </div>
      <ShopSettingsForm draft={draft} onChange={setDraft} onSubmit={() => void save()} />
      <BackupSection />
      <HeaderPreview draft={draft} />
      <ResetSection />
    </section>
  );
}
