import { invoke, useLiveQuery } from "../api";
import { ShiftHistory } from "./ShiftHistory";
import { ShiftStatusPanel } from "./ShiftStatusPanel";
import type { Shift } from "./types";

const readCurrent = () => invoke<Shift | null>("current_shift");
const readLatest = () => invoke<Shift[]>("read_records", { table: "shifts", descending: true, limit: 10 });

export default function ShiftScreen() {
  const current = useLiveQuery(readCurrent, [], ["shifts"]);
  const latest = useLiveQuery(readLatest, [], ["shifts"]);

  return (
    <section aria-labelledby="shift-title" className="flex flex-col gap-5">
      <div className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
        <h1 id="shift-title" className="text-2xl font-black text-wood-dark">
          Gestion de Recette
        </h1>
        <p className="text-sm text-wood-muted">Ouverture et fermeture de session de vente</p>
      </div>
      <div className="grid gap-5 lg:grid-cols-2 lg:items-start">
        <ShiftStatusPanel current={current} />
        <ShiftHistory shifts={latest} />
      </div>
    </section>
  );
}
