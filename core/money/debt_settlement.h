#pragma once
// Settling a contact's debts in part or in full, from the debts screen or from the overdue banner.
//
// The money is placed on the debts oldest first: each debt takes what it still owes, or what is
// left, and records that piece in its payment history; the contact's balance moves by each piece
// according to that debt's own type. With "Ajouter à la comptabilité" the whole amount also
// becomes one ledger entry in the open cash session. Everything is one transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/dates.h"
#include "core/store/store.h"

namespace koralis {

// The category of a settlement's ledger entry.
inline constexpr std::string_view SETTLEMENT_CATEGORY = "CREDIT_REGLEMENT";

enum class SettlementScope {
    // The debts screen: every debt of the contact not yet "PAID"; a cleared debt's amount becomes 0.
    AllUnpaid,
    // The banner: only the contact's overdue debts; a cleared debt keeps its amount.
    Overdue,
};

struct SettlementRequest {
    std::int64_t contactId = 0;
    SettlementScope scope = SettlementScope::AllUnpaid;
    double amount = 0;                  // NaN when the field could not be read
    std::string reason;                 // as typed; trimmed here
    std::optional<std::string> nextPaymentDay;  // YYYY-MM-DD, or nullopt
    bool addToAccounting = true;
};

struct SettlementResult {
    double placed = 0;
    std::optional<std::int64_t> ledgerEntryId;
};

// Refused (UserError) with "Aucune recette ouverte. …" when the ledger is asked for and no cash
// session is open, and with "Montant invalide." (the banner's text names the range) when the
// amount is not above 0 or passes what the debts to pay still owe.
SettlementResult settleDebts(Store& store, const SettlementRequest& request, Instant now);

}  // namespace koralis
