#pragma once
// The debts screen's list: the debts of one type ("Dettes Clients", "Nos Dettes") or all of them,
// newest first (equal dates: the later recorded first). Debts grow with every credit sale, so the
// screen reads the rows in view and the number of matches.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/money/debt_lines.h"
#include "core/store/list_query.h"
#include "core/store/store.h"

namespace koralis {

struct DebtList {
    std::vector<DebtLine> rows;
    std::int64_t matchCount = 0;
};

// `type`: CreditType::CUSTOMER_CREDIT, SUPPLIER_CREDIT, or nullopt for every debt.
DebtList debtList(Store& store, const std::optional<std::string>& type, ListWindow window);

// Of `ids`, the debts the filter shows, in list order: what "Supprimer cochés" acts on and counts.
// With no ids given (nullopt), every debt the filter shows, loaded on the screen or not: what
// "Tout cocher" ticks.
std::vector<std::int64_t> debtListSelection(Store& store, const std::optional<std::string>& type,
                                            const std::optional<std::vector<std::int64_t>>& ids);

nlohmann::json toJson(const DebtList& list);

}  // namespace koralis
