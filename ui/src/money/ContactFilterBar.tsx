import { Search } from "lucide-react";
import { RaisedButton } from "../components/RaisedButton";
import { CONTACT_FILTERS, type ContactFilter } from "./contactCards";

interface ContactFilterBarProps {
  search: string;
  filter: ContactFilter;
  onSearch: (search: string) => void;
  onFilter: (filter: ContactFilter) => void;
}

export function ContactFilterBar({ search, filter, onSearch, onFilter }: ContactFilterBarProps) {
  return (
    <div className="flex flex-col gap-3 rounded-3xl bg-wood-cream/95 p-4 shadow-xl md:flex-row md:items-center">
      <div className="relative flex-1">
        <Search size={16} aria-hidden="true" className="pointer-events-none absolute left-3 top-1/2 -translate-y-1/2 text-wood-muted" />
        {/* The placeholder is the only text this field shows, so it also names it. */}
        <input
          type="search"
          value={search}
          placeholder="Rechercher par nom..."
          aria-label="Rechercher par nom..."
          onChange={(event) => onSearch(event.target.value)}
          className="w-full rounded-xl border border-wood-muted/30 bg-white py-2 pl-9 pr-3 text-sm text-wood-dark outline-none focus:border-rosewood-light"
        />
      </div>
      <div className="flex gap-2">
        {CONTACT_FILTERS.map(({ value, label }) => (
          <RaisedButton
            key={value}
            look={value === filter ? "active" : "light"}
            aria-pressed={value === filter}
            onClick={() => onFilter(value)}
            className="px-4 py-2 text-xs font-black"
          >
            {label}
          </RaisedButton>
        ))}
      </div>
    </div>
  );
}
