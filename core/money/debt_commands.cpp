// The debts screen's and the overdue banner's commands.
//
//   debts_list {type?, offset?, limit?}        → {rows: [debt line], matchCount}: the rows in view
//                                                (type "CREDIT_CLIENT" or "CREDIT_FOURNISSEUR";
//                                                absent for all)
//   debts_selection {ids?, type?}              → the ids among them that the filter shows, in list
//                                                order; without ids, every debt it shows
//   debt_groups {offset?, limit?}              → {rows: [group], matchCount}: the grouped summary
//   overdue_debt_lines {}                      → [{contactId, contactName, total, debtCount,
//                                                firstDebtType}]: the banner
//   overdue_debt_group {contactId}             → the overdue group with its debts, or null
//   record_debt {contactId?, type, amount, description, dueDay?, dueTime?}
//                                              → the new debt
//   update_debt {id, contactId?, type, amount, description, dueDay?, dueTime?}
//                                              → the debt, or null when it was deleted meanwhile
//   delete_debts {ids}                         → null
//   settle_debts {contactId, scope, amount, reason?, nextPaymentDay?, addToAccounting}
//                                              → {placed, ledgerEntryId?}; scope "ALL" (the debts
//                                                screen) or "OVERDUE" (the banner)
//
// A debt line: {id, contactId, contactName, contactType?, type, status, description, date, dueDate?, amount,
// initial, outstanding, paid, lastPayment?}. A group: {contactId, contactName, initialTotal,
// outstandingTotal, paidTotal, dailyTotal, debts: [debt line]}. `amount` fields take a number, or
// null when the form's field could not be read.
#include <cmath>
#include <limits>

#include "core/api/application.h"
#include "core/api/list_args.h"
#include "core/money/debt_groups.h"
#include "core/money/debt_list.h"
#include "core/money/debt_settlement.h"
#include "core/money/debts.h"
#include "core/money/money_commands.h"

namespace koralis {

namespace {

std::optional<std::string> typeFilter(const Args& args) {
    return args.has("type") ? std::optional(args.text("type")) : std::nullopt;
}

// A number as the form read it; anything else (null, a text) is a field that could not be read.
double formAmount(const Args& args) {
    const auto& value = args.raw("amount");
    return value.is_number() ? value.get<double>() : std::numeric_limits<double>::quiet_NaN();
}

const std::vector<ArgSpec> DEBT_FORM = {
    {"contactId", ArgType::Integer, false}, {"type", ArgType::String},          {"amount", ArgType::Any},
    {"description", ArgType::String},       {"dueDay", ArgType::String, false}, {"dueTime", ArgType::String, false},
};

std::vector<ArgSpec> debtForm(std::vector<ArgSpec> specs) {
    specs.insert(specs.end(), DEBT_FORM.begin(), DEBT_FORM.end());
    return specs;
}

DebtFields debtFields(const Args& args) {
    DebtFields fields;
    if (args.has("contactId")) fields.contactId = args.integer("contactId");
    fields.type = args.text("type");
    fields.amount = formAmount(args);
    fields.description = args.text("description");
    if (args.has("dueDay")) fields.dueDay = args.text("dueDay");
    if (args.has("dueTime")) fields.dueTime = args.text("dueTime");
    return fields;
}

SettlementRequest settlementRequest(const Args& args) {
    SettlementRequest request;
    request.contactId = args.integer("contactId");
    const std::string scope = args.text("scope");
    if (scope != "ALL" && scope != "OVERDUE") {
        throw ArgumentError("settle_debts: scope must be \"ALL\" or \"OVERDUE\", not \"" + scope + "\"");
    }
    request.scope = scope == "ALL" ? SettlementScope::AllUnpaid : SettlementScope::Overdue;
    request.amount = formAmount(args);
    if (args.has("reason")) request.reason = args.text("reason");
    if (args.has("nextPaymentDay")) request.nextPaymentDay = args.text("nextPaymentDay");
    request.addToAccounting = args.boolean("addToAccounting");
    return request;
}

nlohmann::json orNull(const std::optional<DebtGroup>& group) {
    return group ? toJson(*group) : nlohmann::json(nullptr);
}

}  // namespace

void registerDebtCommands(CommandTable& table, Application& app) {
    table.add("debts_list", withListWindow({{"type", ArgType::String, false}}), [&app](const Args& args) {
        return toJson(debtList(app.store(), typeFilter(args), listWindow(args)));
    });

    table.add("debts_selection", {{"ids", ArgType::IdArray, false}, {"type", ArgType::String, false}},
              [&app](const Args& args) {
                  const auto ids = args.has("ids") ? std::optional(args.ids("ids")) : std::nullopt;
                  return nlohmann::json(debtListSelection(app.store(), typeFilter(args), ids));
              });

    table.add("debt_groups", withListWindow({}), [&app](const Args& args) {
        return toJson(debtGroups(app.store(), listWindow(args), nowInstant()));
    });

    table.add("overdue_debt_lines", {},
              [&app](const Args&) { return toJson(overdueLines(app.store(), nowInstant())); });

    table.add("overdue_debt_group", {{"contactId", ArgType::Integer}}, [&app](const Args& args) {
        return orNull(overdueGroup(app.store(), args.integer("contactId"), nowInstant()));
    });

    table.add("record_debt", debtForm({}), [&app](const Args& args) {
        return toJson(recordDebt(app.store(), debtFields(args), nowInstant()));
    });

    table.add("update_debt", debtForm({{"id", ArgType::Integer}}), [&app](const Args& args) -> nlohmann::json {
        auto debt = updateDebt(app.store(), args.integer("id"), debtFields(args), nowInstant());
        return debt ? toJson(*debt) : nlohmann::json(nullptr);
    });

    table.add("delete_debts", {{"ids", ArgType::IdArray}}, [&app](const Args& args) {
        deleteDebts(app.store(), args.ids("ids"));
        return nlohmann::json(nullptr);
    });

    table.add("settle_debts",
              {{"contactId", ArgType::Integer},
               {"scope", ArgType::String},
               {"amount", ArgType::Any},
               {"reason", ArgType::String, false},
               {"nextPaymentDay", ArgType::String, false},
               {"addToAccounting", ArgType::Boolean}},
              [&app](const Args& args) {
                  const auto result = settleDebts(app.store(), settlementRequest(args), nowInstant());
                  nlohmann::json json = {{"placed", result.placed}};
                  if (result.ledgerEntryId) json["ledgerEntryId"] = *result.ledgerEntryId;
                  return json;
              });
}

}  // namespace koralis
