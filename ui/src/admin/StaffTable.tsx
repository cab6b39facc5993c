import { Pencil, Trash2 } from "lucide-react";
import { IconButton, bodyCell, headCell } from "../components";
import { cx } from "../common";
import type { StaffMember } from "./staffForm";
import { roleTag } from "./staffRoles";

interface StaffTableProps {
  members: readonly StaffMember[];
  onEdit: (member: StaffMember) => void;
  onDelete: (member: StaffMember) => void;
}

const orDash = (text: string | undefined) => text || "—";

export function StaffTable({ members, onEdit, onDelete }: StaffTableProps) {
  return (
    <section aria-labelledby="staff-list-title" className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
      <h2 id="staff-list-title" className="mb-3 text-base font-black text-wood-dark">
        Liste des membres du personnel
      </h2>
      {members.length === 0 ? (
        <div className="py-8 text-center">
          <p className="font-black text-wood-dark">Aucun membre enregistré</p>
          <p className="text-sm text-wood-muted">Cliquez sur « Ajouter un membre » pour commencer.</p>
        </div>
      ) : (
        <table className="w-full table-fixed text-sm text-wood-dark">
          <thead className="border-b border-wood-muted/30 text-wood-muted">
            <tr>
              <th className={cx(headCell, "w-[22%]")}>Nom / Prénom</th>
              <th className={cx(headCell, "w-[20%]")}>Poste</th>
              <th className={cx(headCell, "w-[15%]")}>Téléphone</th>
              <th className={cx(headCell, "w-[13%]")}>CIN</th>
              <th className={headCell}>Adresse</th>
              <th className={cx(headCell, "w-24 text-right")}>Actions</th>
            </tr>
          </thead>
          <tbody>
            {members.map((member) => (
              <tr key={member.id} className="group border-b border-wood-muted/15 hover:bg-wood-soft">
                <td className={cx(bodyCell, "font-bold")}>{`${member.lastName} ${member.firstName}`}</td>
                <td className={bodyCell}>
                  <span className={cx("inline-block rounded-full border px-2 py-0.5 text-xs font-bold", roleTag(member.poste))}>
                    {member.poste}
                  </span>
                </td>
                <td className={bodyCell}>{orDash(member.phone)}</td>
                <td className={bodyCell}>{orDash(member.cin)}</td>
                <td className={cx(bodyCell, "truncate")} title={member.address || undefined}>
                  {orDash(member.address)}
                </td>
                <td className={cx(bodyCell, "text-right")}>
                  {/* Shown under the pointer, and to the keyboard when a button has the focus. */}
                  <div className="inline-flex gap-1 opacity-0 transition-opacity group-hover:opacity-100 group-focus-within:opacity-100">
                    <IconButton label="Modifier" icon={Pencil} onClick={() => onEdit(member)} />
                    <IconButton label="Supprimer" icon={Trash2} onClick={() => onDelete(member)} />
                  </div>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </section>
  );
}
