import { useId } from "react";
import { MapPin, Pencil, Phone, Trash2 } from "lucide-react";
import { cx } from "../common/classNames";
import { IconButton } from "../components/IconButton";
import { badgeLetter, balanceDisplay, contactTypeLabel, type BalanceTone } from "./contactCards";
import type { Contact } from "./types";

interface ContactCardProps {
  contact: Contact;
  onEdit: () => void;
  onDelete: () => void;
}

const TONE: Record<BalanceTone, string> = {
  neutral: "text-gray-500",
  owed: "text-red-600",
  credit: "text-emerald-600",
};

export function ContactCard({ contact, onEdit, onDelete }: ContactCardProps) {
  const nameId = useId();
  const customer = contact.type === "CLIENT";
  const balance = balanceDisplay(contact);

  return (
    <article aria-labelledby={nameId} className="flex flex-col gap-3 rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
      <div className="flex items-start justify-between gap-3">
        <div
          aria-hidden="true"
          className={cx(
            "flex h-12 w-12 shrink-0 items-center justify-center whitespace-pre rounded-full text-lg font-black text-white",
            customer ? "bg-blue-600" : "bg-purple-600",
          )}
        >
          {badgeLetter(contact.name)}
        </div>
        <div className="flex gap-2">
          <IconButton label="Modifier" icon={Pencil} onClick={onEdit} />
          <IconButton label="Supprimer ce contact" icon={Trash2} onClick={onDelete} className="text-red-600" />
        </div>
      </div>
      <div>
        <span
          className={cx(
            "inline-block rounded-full px-2.5 py-0.5 text-[10px] font-black uppercase tracking-wide",
            customer ? "bg-blue-100 text-blue-700" : "bg-purple-100 text-purple-700",
          )}
        >
          {contactTypeLabel(contact)}
        </span>
        <h3 id={nameId} className="mt-1.5 whitespace-pre-wrap break-words text-lg font-black text-wood-dark">
          {contact.name}
        </h3>
      </div>
      <div className="flex flex-col gap-1 text-sm text-wood-muted">
        <p className="flex items-center gap-2">
          <Phone size={14} aria-hidden="true" />
          {contact.phone || "Non renseigné"}
        </p>
        <p className="flex items-center gap-2">
          <MapPin size={14} aria-hidden="true" />
          {contact.address || "Non spécifiée"}
        </p>
      </div>
      <div className="mt-auto rounded-2xl bg-wood-soft px-4 py-3">
        <p className="text-[10px] font-bold uppercase tracking-wide text-wood-muted">Solde Actuel</p>
        <p className={cx("flex items-baseline gap-2 text-xl font-black", TONE[balance.tone])}>
          {balance.amount}
          {balance.tag ? <span className="text-xs font-bold">{balance.tag}</span> : null}
        </p>
      </div>
    </article>
  );
}
