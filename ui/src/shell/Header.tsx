import { House } from "lucide-react";
import { RaisedButton } from "../components/RaisedButton";
import { MENU_ENTRIES, type ScreenId } from "./navigation";
import { useMinuteTick } from "./minuteTick";

interface HeaderProps {
  current: ScreenId;
  onNavigate: (screen: ScreenId) => void;
}

const longDate = new Intl.DateTimeFormat("fr-MG", { day: "numeric", month: "long", year: "numeric" });

export function Header({ current, onNavigate }: HeaderProps) {
  return (
    <header className="shrink-0 border-b border-white/15 bg-black px-3 py-3 sm:px-6">
      {current === "dashboard" ? (
        <DashboardHeader onNavigate={onNavigate} />
      ) : (
        <CompactHeader current={current} onNavigate={onNavigate} />
      )}
    </header>
  );
}

function DashboardHeader({ onNavigate }: { onNavigate: (screen: ScreenId) => void }) {
  // Read so that the date is redrawn every minute and turns over at midnight.
  useMinuteTick();
  return (
    <>
      <div className="flex flex-wrap items-end justify-between gap-3">
        <div>
          <p className="text-[9px] font-black uppercase tracking-[0.35em] text-wood-cream/70">ZUZORIZ KORALIS</p>
          <p className="text-[20px] font-black text-wood-cream">
            Téléphones haut de gamme • Tablettes • Ordinateurs • Accessoires
          </p>
        </div>
        <p className="text-sm font-bold text-wood-cream/85">{longDate.format(new Date())}</p>
      </div>
      <nav aria-label="Menu principal" className="mt-3 grid grid-cols-2 gap-2 sm:grid-cols-3 lg:grid-cols-5 xl:grid-cols-10">
        {MENU_ENTRIES.map(({ id, label, icon: Icon }) => (
          <RaisedButton
            key={id}
            look="menu"
            onClick={() => onNavigate(id)}
            className="flex min-h-[62px] flex-col items-center justify-center gap-1.5 px-2 py-2"
          >
            <Icon size={17} aria-hidden="true" />
            <span className="text-[9px] font-black uppercase leading-tight tracking-[0.12em]">{label}</span>
          </RaisedButton>
        ))}
      </nav>
    </>
  );
}

function CompactHeader({ current, onNavigate }: HeaderProps) {
  return (
    <div className="flex flex-wrap items-center justify-between gap-3">
      <RaisedButton
        look="primary"
        onClick={() => onNavigate("dashboard")}
        className="inline-flex shrink-0 items-center gap-2 px-4 py-2 text-xs font-black uppercase tracking-wide"
      >
        <House size={16} aria-hidden="true" />
        {" RETOURNER AU MENUS"}
      </RaisedButton>
      <nav aria-label="Menu principal" className="flex min-w-0 flex-1 flex-wrap justify-end gap-1.5">
        {MENU_ENTRIES.map(({ id, label }) => (
          <RaisedButton
            key={id}
            look={id === current ? "active" : "light"}
            aria-current={id === current ? "page" : undefined}
            onClick={() => onNavigate(id)}
            className="min-w-[92px] px-2 py-2 text-[8px] font-black uppercase tracking-wider"
          >
            {label}
          </RaisedButton>
        ))}
      </nav>
    </div>
  );
}
