import { useState } from "react";
import { errorText, invoke, useLiveQuery } from "../api";
import { askConfirmation, showMessage } from "../common";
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
    try {
      await invoke("save_config", saveConfigArgs(draft));
      void showMessage(CONFIG_SAVED);
    } catch (error) {
      console.error(`${CONFIG_SAVE_FAILED} ${errorText(error)}`);
      void showMessage(CONFIG_SAVE_FAILED);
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
