import { useState } from "react";
import { todayUtcDay } from "../common";
import { DateField, Field } from "../components";
import { DayCards, PeriodCards } from "./dashboard/FigureCards";
import { LowStockPanel } from "./dashboard/LowStockPanel";
import { RecentSales } from "./dashboard/RecentSales";

// The start screen: the chosen day's figures, four figures over their own periods, the latest
// sales and the products running low, all following every change to the shop.
export default function DashboardScreen() {
  const [day, setDay] = useState(todayUtcDay);
  return (
    <div className="flex flex-col gap-5">
      <header className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
        <p className="text-xs font-bold uppercase tracking-widest text-rosewood-light">Tableau de Bord</p>
        <h1 className="text-2xl font-black tracking-wide text-wood-dark">Vue d'ensemble du magasin koralis</h1>
      </header>
      <section aria-label="Jour consulté" className="flex flex-wrap items-end justify-between gap-4 rounded-2xl bg-white/90 p-4 shadow-sm">
        <div>
          <h2 className="text-sm font-black text-wood-dark">Choisir une date à consulter</h2>
          <p className="text-xs text-wood-muted">Affichage journalier basé sur la date sélectionnée</p>
        </div>
        <Field label="Date à consulter">
          <DateField value={day} onChange={setDay} />
        </Field>
      </section>
      <DayCards day={day} />
      <PeriodCards />
      <div className="grid grid-cols-1 gap-5 lg:grid-cols-3">
        <RecentSales className="lg:col-span-2" />
        <LowStockPanel />
      </div>
    </div>
  );
}
