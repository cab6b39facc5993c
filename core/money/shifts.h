#pragma once
// Cash sessions ("Recette"): the period during which the shop sells.
//
// `openShift` is the one answer to "which cash session is open?" for every part of the shop:
// the point of sale, debt settlements and the ledger stamp their records with its id.
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/common/dates.h"
#include "core/store/records.h"
#include "core/store/store.h"

namespace koralis {

// The open cash session: the lowest id among the sessions "OUVERT" (a restored backup may hold
// several; closing the current one makes the next current). Inside a transaction, pass
// tx.store(): the lookup then sees the transaction's own writes.
std::optional<Shift> openShift(Store& store);

// The opening fund as the field gives it: a finite number as it is, a text holding a decimal
// number read as such, anything else (empty, unreadable, absent) 0. A negative fund is kept.
double openingAmount(const nlohmann::json& value);

// Opens a session at `now` with `openBalance`. Refused (UserError) while a session is open, so
// the shop has at most one, and for a fund beyond AMOUNT_LIMIT.
Shift openCashSession(Store& store, double openBalance, Instant now);

// Closes the open session at `now` (closeBalance 0: no per-session totals are kept). nullopt
// when none is open.
std::optional<Shift> closeCashSession(Store& store, Instant now);

// Deletes the given sessions in one transaction. Sales and ledger entries keep their shiftId.
void deleteCashSessions(Store& store, const std::vector<std::int64_t>& ids);

}  // namespace koralis
