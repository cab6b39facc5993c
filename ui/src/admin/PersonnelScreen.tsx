import { useState } from "react";
import { CheckCircle2, Plus, Users, X } from "lucide-react";
import { errorText, invoke, useLiveQuery } from "../api";
import { askConfirmation } from "../common";
import { RaisedButton } from "../components";
import { ADD_MEMBER_QUESTION, EDIT_MEMBER_QUESTION, MEMBER_DELETED, MEMBER_SAVED } from "./personnelTexts";
import { StaffForm } from "./StaffForm";
import { deleteMemberQuestion, memberCountText, type StaffDraft, type StaffMember } from "./staffForm";
import { StaffTable } from "./StaffTable";
import { useMessageStrip } from "./useMessageStrip";

// The list comes sorted by last name in French order from the core.
const readStaff = () => invoke<StaffMember[]>("list_personnel");

// Which member the form is open for: none (closed), a new one, or one being edited. `opening`
// counts the openings, so that opening again rebuilds the form from its member.
type FormState = { open: false } | { open: true; member: StaffMember | undefined; opening: number };

export default function PersonnelScreen() {
  const members = useLiveQuery(readStaff, [], ["personnel"]);
  const [form, setForm] = useState<FormState>({ open: false });
  const [message, showMessage] = useMessageStrip();

  const openFor = (member: StaffMember | undefined) =>
    setForm((current) => ({ open: true, member, opening: (current.open ? current.opening : 0) + 1 }));
  const close = () => setForm({ open: false });
  const addingNew = form.open && form.member === undefined;

  async function save(draft: StaffDraft) {
    if (!form.open) return;
    const editing = form.member;
    if (!(await askConfirmation(editing ? EDIT_MEMBER_QUESTION : ADD_MEMBER_QUESTION))) return;
    try {
      if (editing) await invoke("update_personnel", { id: editing.id, ...draft });
      else await invoke("add_personnel", draft);
      close();
      showMessage(MEMBER_SAVED);
    } catch (error) {
      // Nothing is shown: the form stays open with what was typed.
      console.error(`Enregistrement du membre impossible : ${errorText(error)}`);
    }
  }

  async function remove(member: StaffMember) {
    if (!(await askConfirmation(deleteMemberQuestion(member)))) return;
    try {
      await invoke("delete_personnel", { id: member.id });
      showMessage(MEMBER_DELETED);
    } catch (error) {
      console.error(`Suppression du membre impossible : ${errorText(error)}`);
    }
  }

  return (
    <section aria-labelledby="personnel-title" className="flex flex-col gap-5">
      <div className="flex flex-wrap items-center justify-between gap-4 rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
        <div>
          <h1 id="personnel-title" className="flex items-center gap-2 text-2xl font-black text-wood-dark">
            <Users size={24} aria-hidden="true" /> Personnel
          </h1>
          <p className="text-sm text-wood-muted">{memberCountText(members?.length ?? 0)}</p>
        </div>
        {addingNew ? (
          <RaisedButton look="grey" onClick={close} className="inline-flex items-center gap-2 px-5 py-2.5 text-sm font-black">
            <X size={16} aria-hidden="true" /> Annuler
          </RaisedButton>
        ) : (
          <RaisedButton onClick={() => openFor(undefined)} className="inline-flex items-center gap-2 px-5 py-2.5 text-sm font-black">
            <Plus size={16} aria-hidden="true" /> Ajouter un membre
          </RaisedButton>
        )}
      </div>

      {message ? (
        <p role="status" className="flex items-center gap-2 rounded-2xl bg-green-600 px-4 py-3 text-sm font-bold text-white shadow">
          <CheckCircle2 size={18} aria-hidden="true" />
          {message}
        </p>
      ) : null}

      {form.open ? (
        <StaffForm
          key={form.opening}
          member={form.member}
          onSave={save}
          onCancel={close}
        />
      ) : null}

      <StaffTable members={members ?? []} onEdit={openFor} onDelete={(member) => void remove(member)} />
    </section>
  );
}
