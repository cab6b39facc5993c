/*
 * Checks a manual ledger entry and writes it in one transaction, stamped with the cash session
 * open at that moment. Deletes journal entries by running the journal's selection again inside the
 * delete's own transaction.
 */
#include "core/money/ledger_entries.h"

#include <cmath>

#include "core/api/errors.h"
#include "core/common/limits.h"
#include "core/common/text.h"
#include "core/money/shifts.h"

namespace koralis {

FinancialTransaction recordManualEntry(Store& store, const ManualEntry& entry, Instant now) {
    if (!std::isfinite(entry.amount) || entry.amount <= 0) throw UserError("Veuillez saisir un montant valide.");
    checkWithinLimit(entry.amount, AMOUNT_LIMIT, "Le montant");
    FinancialTransaction record;
    record.category = trimText(entry.category);
    if (record.category.empty()) throw UserError("Veuillez saisir une catégorie.");
    const std::string description = trimText(entry.description);
    // The category was checked non-empty just above, so a blank description still leaves the entry
    // with readable text.
    record.description = description.empty() ? record.category : description;
    record.type = entry.type;
    record.amount = entry.amount;
    record.date = now;
    record.id = store.transact([&](WriteTx& tx) {
        // Asked inside the transaction, so that the entry carries the session open when it is written.
        const auto shift = openShift(tx.store());
        // No open session and a session without an id both stamp 0.
        record.shiftId = shift ? shift->id.value_or(0) : 0;
        return tx.insert(record);
    });
    return record;
}

std::size_t deleteJournalEntries(Store& store, const JournalFilter& filter, const std::vector<std::int64_t>& ids) {
    return store.transact([&](WriteTx& tx) {
        // Worked out inside the transaction, so an id the filter no longer shows, or one already
        // gone, is neither removed nor counted.
        const auto shown = journalSelection(tx.store(), filter, ids);
        tx.removeMany(FinancialTransaction::TABLE, shown);
        return shown.size();
    });
}

}  // namespace koralis
