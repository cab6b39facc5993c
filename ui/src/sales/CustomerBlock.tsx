import { cx } from "../common";
import { SearchChoice, inputClass } from "../components";
import { customerChoices } from "../money/contactChoices";
import type { WalkInCustomer } from "./invoice";
import type { Customer } from "./types";

interface CustomerBlockProps {
  customer: Customer | null;
  walkIn: WalkInCustomer;
  onCustomer: (customer: Customer | null) => void;
  onWalkIn: (walkIn: WalkInCustomer) => void;
}

const label = "text-[11px] font-black uppercase tracking-wide text-wood-muted";

// The customers grow with the shop (every walk-in credit sale adds one): the choice searches them
// by name in the core. Its first entry is the walk-in customer.
export function CustomerBlock({ customer, walkIn, onCustomer, onWalkIn }: CustomerBlockProps) {
  return (
    <div className="flex flex-col gap-2">
      <SearchChoice<Customer>
        label="Identité Client"
        noneText="Client de passage"
        source={customerChoices}
        entryText={(c) => c.name}
        chosen={customer ?? undefined}
        onChoose={(chosen) => onCustomer(chosen ?? null)}
      />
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
