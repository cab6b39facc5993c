import { useState } from "react";
import { Plus } from "lucide-react";
import { errorText, invoke, useSearchText, useWindowedList, type ListWindow, type WindowAnswer } from "../api";
import { askConfirmation, showMessage } from "../common";
import { RaisedButton, VirtualCardGrid } from "../components";
import { ContactCard } from "./ContactCard";
import { ContactFilterBar } from "./ContactFilterBar";
import { ContactForm, EMPTY_DRAFT, type ContactDraft } from "./ContactForm";
import type { ContactFilter } from "./contactCards";
import {
  DELETE_CONTACT_CONFIRMATION,
  EDIT_CONTACT_CONFIRMATION,
  NEW_CONTACT_CONFIRMATION,
  deletionFailedMessage,
} from "./contactTexts";
import type { Contact } from "./types";

// The cards in view among the contacts the filter bar lets through (the name contains the search
// as typed, case aside; the type chosen), in creation order.
const readContacts = (search: string, filter: ContactFilter, window: ListWindow) =>
  invoke<WindowAnswer<Contact>>("contacts_list", { search, type: filter === "ALL" ? undefined : filter, ...window });
const CONTACT_TABLES = ["contacts"];
// A row of cards, before the rows drawn are measured.
const CARD_ROW_HEIGHT = 230;

export default function ContactsScreen() {
  const [formOpen, setFormOpen] = useState(false);
  const [draft, setDraft] = useState<ContactDraft>(EMPTY_DRAFT);
  // The id of the contact being edited.
  const [editing, setEditing] = useState<number | null>(null);
  const [typed, setTyped] = useState("");
  const search = useSearchText(typed);
  const [filter, setFilter] = useState<ContactFilter>("ALL");
  const contacts = useWindowedList<Contact, WindowAnswer<Contact>>(
    (window) => readContacts(search, filter, window),
    [search, filter],
    CONTACT_TABLES,
  );

  function closeForm() {
    setDraft(EMPTY_DRAFT);
    setEditing(null);
    setFormOpen(false);
  }

  function toggleForm() {
    if (formOpen) closeForm();
    else setFormOpen(true);
  }

  function edit(contact: Contact) {
    setDraft({ name: contact.name, type: contact.type, phone: contact.phone ?? "", address: contact.address ?? "" });
    setEditing(contact.id);
    setFormOpen(true);
  }

  async function save() {
    if (!(await askConfirmation(editing !== null ? EDIT_CONTACT_CONFIRMATION : NEW_CONTACT_CONFIRMATION))) return;
    const fields = { name: draft.name, type: draft.type, phone: draft.phone, address: draft.address };
    try {
      if (editing !== null) {
        // The balance is not the form's: the core keeps the one stored, which sales and debts move.
        await invoke("update_contact", { id: editing, ...fields });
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

      {formOpen ? <ContactForm draft={draft} editing={editing !== null} onChange={setDraft} onSubmit={save} /> : null}

      <ContactFilterBar search={typed} filter={filter} onSearch={setTyped} onFilter={setFilter} />

      {contacts.answer !== undefined && contacts.matchCount === 0 ? (
        <p className="rounded-3xl bg-wood-cream/95 p-8 text-center text-sm font-bold text-wood-muted shadow-xl">
          Aucun contact correspondant.
        </p>
      ) : (
        <VirtualCardGrid
          list={contacts}
          estimatedRowHeight={CARD_ROW_HEIGHT}
          renderCard={(contact) => <ContactCard contact={contact} onEdit={() => edit(contact)} onDelete={() => void remove(contact)} />}
        />
      )}
    </section>
  );
}
