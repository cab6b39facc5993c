#pragma once
// What the accounting screen writes in the ledger: the manual entries (expenses and exceptional
// income) and the deletion of entries the journal shows. Deleting an entry touches nothing else:
// the sale or the settled debt behind it stays as it is.
#include <cstdint>
#include <string>
#include <vector>

#include "core/common/dates.h"
#include "core/money/ledger_journal.h"
#include "core/store/records.h"
#include "core/store/store.h"

namespace koralis {

struct ManualEntry {
    std::string type;  // TransactionType::INCOME or EXPENSE
    double amount = 0;
    std::string category;
    std::string description;  // empty: the category stands for it
};

// Refuses (UserError) an amount that is not a number above 0 ("Veuillez saisir un montant
// valide.") or beyond the shop's limit, and a category empty once trimmed ("Veuillez saisir une
// catégorie."). The entry is dated `now` and stamped with the open cash session, or 0 when none
// is open (the screen has asked the user about that).
FinancialTransaction recordManualEntry(Store& store, const ManualEntry& entry, Instant now);

// Deletes, in one transaction, those of `ids` that the journal shows for `filter`; answers how
// many went.
std::size_t deleteJournalEntries(Store& store, const JournalFilter& filter, const std::vector<std::int64_t>& ids);

}  // namespace koralis
