import { useState } from "react";
import { useLiveQuery, useSearchText } from "../api";
import { cx } from "../common";
import { inputClass } from "../components";
import type { WalkInCustomer } from "./invoice";
import { customerChoices } from "./queries";
import type { Customer } from "./types";

interface CustomerBlockProps {
  customer: Customer | null;
  walkIn: WalkInCustomer;
  onCustomer: (customer: Customer | null) => void;
  onWalkIn: (walkIn: WalkInCustomer) => void;
}

const label = "text-[11px] font-black uppercase tracking-wide text-wood-muted";

// The customers grow with the shop: the selector offers those whose name holds the filter (the
// first hundred, in creation order), and always the one chosen.
export function CustomerBlock({ customer, walkIn, onCustomer, onWalkIn }: CustomerBlockProps) {
  const [typed, setTyped] = useState("");
  const search = useSearchText(typed);
  const choices = useLiveQuery(() => customerChoices.read(search), [search], customerChoices.tables);
  const offered = choices?.rows ?? [];
  const options = customer && !offered.some((c) => c.id === customer.id) ? [customer, ...offered] : offered;
  const hidden = (choices?.matchCount ?? 0) - offered.length;

  function choose(value: string) {
    const id = Number(value);
    onCustomer(value === "" ? null : (options.find((c) => c.id === id) ?? null));
  }

  return (
    <div className="flex flex-col gap-2">
      <label htmlFor="pos-customer" className={label}>
        Identité Client
      </label>
      <input
        className={cx(inputClass, "py-1.5 text-xs")}
        type="search"
        aria-label="Filtrer les clients"
        placeholder="Filtrer les clients par nom..."
        value={typed}
        onChange={(e) => setTyped(e.target.value)}
      />
      <select id="pos-customer" className={inputClass} value={customer ? String(customer.id) : ""} onChange={(e) => choose(e.target.value)}>
        <option value="">Client de passage</option>
        {options.map((c) => (
          <option key={c.id} value={c.id}>
            {c.name}
          </option>
        ))}
        {hidden > 0 ? <option disabled>{`… ${hidden} autre(s) client(s) : précisez le filtre`}</option> : null}
      </select>
      {customer === null ? (
        <fieldset className="flex flex-col gap-2 rounded-xl border border-wood-muted/25 bg-white/70 p-3">
          <legend className={cx(label, "px-1")}>Client de passage pour la facture</legend>
          <input className={inputClass} aria-label="Nom du client" placeholder="Nom du client" value={walkIn.name} onChange={(e) => onWalkIn({ ...walkIn, name: e.target.value })} />
          <input className={inputClass} aria-label="Contact" placeholder="Contact" value={walkIn.phone} onChange={(e) => onWalkIn({ ...walkIn, phone: e.target.value })} />
          <input className={inputClass} aria-label="Adresse" placeholder="Adresse" value={walkIn.address} onChange={(e) => onWalkIn({ ...walkIn, address: e.target.value })} />
        </fieldset>
      ) : null}
    </div>
  );
}
