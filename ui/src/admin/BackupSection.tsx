import { useRef, useState, type ChangeEvent } from "react";
import { AlertTriangle, Download, LoaderCircle, Upload } from "lucide-react";
import { RaisedButton } from "../components";
import { createBackup, restoreFromChosenFile, restoreFromUpload, type BackupView } from "./backupActions";
import { pageBackupEnvironment } from "./backupEnvironment";

// "Sauvegarde et restauration": the whole shop to one file and back. While an action runs both
// buttons are disabled and a line under them says what is being done.
export function BackupSection() {
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState("");
  const [working, setWorking] = useState("");
  const picker = useRef<HTMLInputElement>(null);
  const [env] = useState(pageBackupEnvironment);
  const view: BackupView = { busy: setBusy, status: setStatus, working: setWorking };

  function restore() {
    if (env.app) {
      void restoreFromChosenFile(env, view);
      return;
    }
    // The browser's picker: nothing is busy while the user chooses.
    setBusy(true);
    setStatus("");
    picker.current?.click();
    setBusy(false);
  }

  function picked(event: ChangeEvent<HTMLInputElement>) {
    const input = event.currentTarget;
    const file = input.files?.[0];
    if (!file) return;
    void restoreFromUpload(env, view, file).finally(() => {
      // Emptied, so that the same file can be chosen again.
      input.value = "";
    });
  }

  return (
    <section aria-labelledby="backup-title" aria-busy={busy} className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
      <h2 id="backup-title" className="text-base font-black text-wood-dark">
        Sauvegarde et restauration
      </h2>
      <p className="mt-1 text-sm text-wood-muted">
        Sauvegarde complète des téléphones, tablettes, ordinateurs, accessoires, stocks, ventes, dettes, contacts,
        recettes, configuration et utilisateurs hors ligne.
      </p>
      <p className="mt-3 flex items-center gap-2 rounded-xl border border-amber-300 bg-amber-50 px-3 py-2 text-sm font-bold text-amber-900">
        <AlertTriangle size={16} aria-hidden="true" />
        La restauration remplace les données actuelles par celles du fichier choisi.
      </p>
      <div className="mt-4 grid gap-3 sm:grid-cols-2">
        <RaisedButton
          disabled={busy}
          onClick={() => void createBackup(env, view)}
          className="inline-flex items-center justify-center gap-2 px-4 py-2.5 text-sm font-black disabled:opacity-60"
        >
          <Download size={16} aria-hidden="true" />
          Créer une sauvegarde
        </RaisedButton>
        <RaisedButton
          look="light"
          disabled={busy}
          onClick={restore}
          className="inline-flex items-center justify-center gap-2 px-4 py-2.5 text-sm font-black disabled:opacity-60"
        >
          <Upload size={16} aria-hidden="true" />
          Restaurer une sauvegarde
        </RaisedButton>
      </div>
      <input
        ref={picker}
        type="file"
        accept=".json,.olbackup.json,application/json"
        onChange={picked}
        className="hidden"
        aria-label="Fichier de sauvegarde à restaurer"
      />
      {working ? (
        <p role="status" className="mt-3 flex items-center gap-2 text-sm font-bold text-wood-muted">
          <LoaderCircle size={16} aria-hidden="true" className="animate-spin" />
          {working}
        </p>
      ) : null}
      {status ? (
        <p data-testid="backup-status" className="mt-3 rounded-xl bg-white px-3 py-2 text-sm font-bold text-wood-dark">
          {status}
        </p>
      ) : null}
    </section>
  );
}
