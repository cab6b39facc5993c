#pragma once
// The debts of each contact taken together, as the debts screen's grouped summary and the
// overdue-debt banner show them. Both list their groups by ascending contact id.
//
// - A debt group holds every debt of one contact, whatever its type or status, newest first
//   (equal dates: the later recorded first), with its totals: initial, outstanding, paid so far,
//   and the daily total (the outstanding amount of the debts recorded on today's local day).
// - An overdue group holds only the contact's overdue debts ("PENDING" or "PARTIAL" with a
//   deadline not later than now): all "PARTIAL" before all "PENDING", each by ascending id, the
//   order in which the status index returns them. A group whose total is not above 0 is dropped.
// A group's first debt, in its order, decides its colour, "NOUS DOIT" / "NOUS DEVONS" and the type
// of its settlement's ledger entry.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/common/dates.h"
#include "core/money/debt_lines.h"
#include "core/store/list_query.h"
#include "core/store/store.h"

namespace koralis {

struct DebtGroup {
    std::int64_t contactId = 0;
    std::string contactName;
    std::vector<DebtLine> debts;  // in group order
    double initialTotal = 0;
    double outstandingTotal = 0;
    double paidTotal = 0;
    double dailyTotal = 0;
};

// The grouped summary, a window of groups at a time (contacts grow with the shop), with the
// number of groups.
struct DebtGroupList {
    std::vector<DebtGroup> rows;
    std::int64_t matchCount = 0;
};
DebtGroupList debtGroups(Store& store, ListWindow window, Instant now);

// Every debt of one contact, as its group on the debts screen; nullopt when it has none.
std::optional<DebtGroup> debtGroup(Store& store, std::int64_t contactId, Instant now);

// The banner's groups, each with its total and its debts' count and first type but without the
// debts themselves: the banner is worked out on every change and every minute, on every screen.
struct OverdueLine {
    std::int64_t contactId = 0;
    std::string contactName;
    double total = 0;
    std::int64_t debtCount = 0;
    std::string firstDebtType;
};
std::vector<OverdueLine> overdueLines(Store& store, Instant now);

// One contact's overdue group with its debts, for the banner's settlement dialog; nullopt when
// nothing of it is overdue any more.
std::optional<DebtGroup> overdueGroup(Store& store, std::int64_t contactId, Instant now);

nlohmann::json toJson(const DebtGroup& group);
nlohmann::json toJson(const DebtGroupList& list);
nlohmann::json toJson(const std::vector<OverdueLine>& lines);

}  // namespace koralis
