import { useState } from "react";
import { Plus } from "lucide-react";
import { errorText, invoke, useLiveQuery } from "../api";
import { askConfirmation, showMessage } from "../common/dialogs";
import { RaisedButton } from "../components/RaisedButton";
import { ContactCard } from "./ContactCard";
import { ContactFilterBar } from "./ContactFilterBar";
import { ContactForm, EMPTY_DRAFT, type ContactDraft } from "./ContactForm";
import { contactMatches, type ContactFilter } from "./contactCards";
import {
  DELETE_CONTACT_CONFIRMATION,
  EDIT_CONTACT_CONFIRMATION,
  NEW_CONTACT_CONFIRMATION,
  deletionFailedMessage,
} from "./contactTexts";
import type { Contact } from "./types";

const readContacts = () => invoke<Contact[]>("read_records", { table: "contacts" });

export default function ContactsScreen() {
  const contacts = useLiveQuery(readContacts, [], ["contacts"]);
  const [formOpen, setFormOpen] = useState(false);
  const [draft, setDraft] = useState<ContactDraft>(EMPTY_DRAFT);
  const [editingId, setEditingId] = useState<number | null>(null);
  const [search, setSearch] = useState("");
  const [filter, setFilter] = useState<ContactFilter>("ALL");

  function closeForm() {
    setDraft(EMPTY_DRAFT);
    setEditingId(null);
    setFormOpen(false);
  }

  function toggleForm() {
    if (formOpen) closeForm();
    else setFormOpen(true);
  }

  function edit(contact: Contact) {
    setDraft({ name: contact.name, type: contact.type, phone: contact.phone ?? "", address: contact.address ?? "" });
    setEditingId(contact.id);
    setFormOpen(true);
  }

  async function save() {
    const editing = editingId !== null;
    if (!(await askConfirmation(editing ? EDIT_CONTACT_CONFIRMATION : NEW_CONTACT_CONFIRMATION))) return;
    const fields = { name: draft.name, type: draft.type, phone: draft.phone, address: draft.address };
    try {
      if (editing) {
        // The balance goes back as this screen last showed it; only sales and debts move it.
        const shown = contacts?.find((contact) => contact.id === editingId);
        await invoke("update_contact", { id: editingId, ...fields, balance: shown?.balance ?? 0 });
      } else {
        await invoke("add_contact", fields);
      }
      closeForm();
    } catch (error) {
      // Nothing is shown: the form stays open with what was typed, so the user can try again.
      console.error(`Enregistrement du contact impossible : ${errorText(error)}`);
    }
  }

  async function remove(contact: Contact) {
    if (!(await askConfirmation(DELETE_CONTACT_CONFIRMATION))) return;
    try {
      await invoke("delete_contact", { id: contact.id });
    } catch (error) {
      console.error(`Suppression du contact impossible : ${errorText(error)}`);
      // Not awaited, as the page-wide alert: the screen goes on while the box is open.
      void showMessage(deletionFailedMessage(errorText(error)));
    }
  }

  const shown = (contacts ?? []).filter((contact) => contactMatches(contact, search, filter));

  return (
    <section aria-labelledby="contacts-title" className="flex flex-col gap-5">
      <div className="flex flex-wrap items-center justify-between gap-4 rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
        <div>
          <h1 id="contacts-title" className="text-2xl font-black text-wood-dark">
            Fournisseurs & Clients
          </h1>
          <p className="text-sm text-wood-muted">Gérez votre répertoire de partenaires commerciaux</p>
        </div>
        <RaisedButton onClick={toggleForm} className="inline-flex items-center gap-2 px-5 py-2.5 text-sm font-black">
          {formOpen ? (
            "Annuler"
          ) : (
            <>
              <Plus size={16} aria-hidden="true" />
              Nouveau Contact
            </>
          )}
        </RaisedButton>
      </div>

      {formOpen ? <ContactForm draft={draft} editing={editingId !== null} onChange={setDraft} onSubmit={save} /> : null}

      <ContactFilterBar search={search} filter={filter} onSearch={setSearch} onFilter={setFilter} />

      {contacts === undefined ? null : shown.length === 0 ? (
        <p className="rounded-3xl bg-wood-cream/95 p-8 text-center text-sm font-bold text-wood-muted shadow-xl">
          Aucun contact correspondant.
        </p>
      ) : (
        <div className="grid gap-4 sm:grid-cols-2 xl:grid-cols-3">
          {shown.map((contact) => (
            <ContactCard
              key={contact.id}
              contact={contact}
              onEdit={() => edit(contact)}
              onDelete={() => void remove(contact)}
            />
          ))}
        </div>
      )}
    </section>
  );
}
