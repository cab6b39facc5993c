import { useState } from "react";
import { Plus } from "lucide-react";
import { invoke, useWindowedList, type WindowAnswer } from "../api";
import { askConfirmation, showMessage } from "../common";
import { RaisedButton, useTickedRows } from "../components";
import { useMinuteTick } from "../shell/minuteTick";
import { reportActionFailure } from "../stock/actionErrors";
import { DebtForm } from "./DebtForm";
import { DebtGroupsSection } from "./DebtGroupsSection";
import { DebtList } from "./DebtList";
import { SettlementDialog } from "./SettlementDialog";
import { debtArgs, draftOf, emptyDebtDraft, type DebtDraft } from "./debtForm";
import { debtGroups, debtList, debtsShown } from "./debtQueries";
import {
  DEBT_DELETE_FAILED,
  DEBT_SAVE_FAILED,
  DELETE_DEBT_CONFIRMATION,
  EDIT_DEBT_CONFIRMATION,
  NEW_DEBT_CONFIRMATION,
  NO_TICKED_DEBT,
  debtsDeletionConfirmation,
} from "./debtTexts";
import type { DebtFilter, DebtGroup, DebtLine } from "./debtTypes";

export default function DebtsScreen() {
  const [formOpen, setFormOpen] = useState(false);
  const [draft, setDraft] = useState<DebtDraft>(() => emptyDebtDraft());
  const [editing, setEditing] = useState<number | null>(null);
  const [filter, setFilter] = useState<DebtFilter>("ALL");
  const [settling, setSettling] = useState<DebtGroup | null>(null);
  const [addToAccounting, setAddToAccounting] = useState(true);
  // The deadlines turn red within a minute of falling due.
  const now = useMinuteTick();

  const list = useWindowedList<DebtLine, WindowAnswer<DebtLine>>((window) => debtList.read(filter, window), [filter], debtList.tables);
  const shownByFilter = debtsShown(filter);
  const ticks = useTickedRows(shownByFilter, [filter]);
  const groups = useWindowedList<DebtGroup, WindowAnswer<DebtGroup>>((window) => debtGroups.read(window), [], debtGroups.tables);

  function closeForm() {
    setDraft(emptyDebtDraft(draft.type));
    setEditing(null);
    setFormOpen(false);
  }

  function edit(debt: DebtLine) {
    setDraft(draftOf(debt));
    setEditing(debt.id);
    setFormOpen(true);
  }

  async function save() {
    if (!(await askConfirmation(editing !== null ? EDIT_DEBT_CONFIRMATION : NEW_DEBT_CONFIRMATION))) return;
    try {
      if (editing !== null) await invoke("update_debt", { id: editing, ...debtArgs(draft) });
      else await invoke("record_debt", debtArgs(draft));
      closeForm();
    } catch (error) {
      // A refusal is shown as the core words it; the form keeps its values either way.
      reportActionFailure(error, DEBT_SAVE_FAILED);
    }
  }

  async function remove(debt: DebtLine) {
    if (!(await askConfirmation(DELETE_DEBT_CONFIRMATION))) return;
    try {
      await invoke("delete_debts", { ids: [debt.id] });
      ticks.tick([debt.id], false);
    } catch (error) {
      reportActionFailure(error, DEBT_DELETE_FAILED);
    }
  }

  async function removeTicked() {
    let ids: number[];
    try {
      // What the button counts: the ticked debts the filter shows, loaded on the page or not.
      ids = ticks.ticked.size ? await shownByFilter.read([...ticks.ticked]) : [];
    } catch (error) {
      reportActionFailure(error, DEBT_DELETE_FAILED);
      return;
    }
    if (ids.length === 0) {
      void showMessage(NO_TICKED_DEBT);
      return;
    }
    if (!(await askConfirmation(debtsDeletionConfirmation(ids.length)))) return;
    try {
      await invoke("delete_debts", { ids });
      ticks.tick([...ticks.ticked], false);
    } catch (error) {
      reportActionFailure(error, DEBT_DELETE_FAILED);
    }
  }

  function openSettlement(group: DebtGroup) {
    // The screen's dialog always opens with the ledger chosen.
    setAddToAccounting(true);
    setSettling(group);
  }

  return (
    <section aria-labelledby="debts-title" className="flex flex-col gap-5">
      <div className="flex flex-wrap items-center justify-between gap-4 rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
        <div>
          <h1 id="debts-title" className="text-2xl font-black text-wood-dark">
            Gestion des Dettes
          </h1>
          <p className="text-sm text-wood-muted">Suivi des dettes clients et engagements fournisseurs</p>
        </div>
        <RaisedButton
          onClick={() => (formOpen ? closeForm() : setFormOpen(true))}
          className="inline-flex items-center gap-2 px-5 py-2.5 text-sm font-black"
        >
          {formOpen ? (
            "Annuler"
          ) : (
            <>
              <Plus size={16} aria-hidden="true" /> Nouvelle Dette
            </>
          )}
        </RaisedButton>
      </div>

      {formOpen ? (
        <DebtForm draft={draft} editing={editing !== null} onChange={setDraft} onSubmit={() => void save()} />
      ) : null}

      <DebtList
        list={list}
        filter={filter}
        onFilter={setFilter}
        ticks={ticks}
        onDeleteTicked={() => void removeTicked()}
        onEdit={edit}
        onDelete={(debt) => void remove(debt)}
        now={now}
      />

      <DebtGroupsSection groups={groups} now={now} onSettle={openSettlement} />

      {settling ? (
        <SettlementDialog
          group={settling}
          scope="ALL"
          addToAccounting={addToAccounting}
          onAccountingChange={setAddToAccounting}
          onClose={() => setSettling(null)}
        />
      ) : null}
    </section>
  );
}
