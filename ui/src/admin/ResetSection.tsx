import { useState } from "react";
import { ShieldAlert } from "lucide-react";
import { clearPageStorage, invoke } from "../api";
import { askConfirmation, reloadPage } from "../common";
import { resetEverything, type ResetEnvironment } from "./fullReset";

const pageEnvironment: ResetEnvironment = {
  ask: askConfirmation,
  invoke,
  clearStorage: () => clearPageStorage(window.localStorage, window.sessionStorage),
  // The page-wide alert: inside the window the native box does not hold the reload back; in a
  // browser the page's own box shows the text as it stands.
  alert: (text) => window.alert(text),
  reload: reloadPage,
  now: () => Date.now(),
};

// "Réinitialisation des données": everything erased, as on the day of installation.
export function ResetSection() {
  const [running, setRunning] = useState(false);
  return (
    <section aria-labelledby="reset-title" className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
      <h2 id="reset-title" className="text-base font-black text-wood-dark">
        Réinitialisation des données
      </h2>
      <p className="mt-1 text-sm text-wood-muted">Supprimer toutes les données saisies et remettre l'app à zéro</p>
      <div role="note" className="mt-3 rounded-xl border border-red-300 bg-red-50 p-3 text-sm text-red-900">
        <p className="mb-1 flex items-center gap-2 font-black">
          <ShieldAlert size={16} aria-hidden="true" />
          Action irréversible
        </p>
        <p>
          Absolument <strong>toutes les données seront supprimées</strong> : ventes, produits, stocks, contacts, dettes,
          recettes, comptes utilisateurs <strong>et configuration du magasin koralis</strong>. L'app redeviendra
          exactement comme lors de sa première installation.
        </p>
      </div>
      <button
        type="button"
        disabled={running}
        onClick={() => void resetEverything(pageEnvironment, setRunning)}
        className="btn-raised mt-4 rounded-xl bg-red-600 px-5 py-2.5 text-sm font-black text-white disabled:opacity-60"
      >
        {running ? "Réinitialisation..." : "Réinitialiser toutes les données"}
      </button>
    </section>
  );
}
