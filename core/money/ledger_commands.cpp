// The accounting screen's commands. `period` is "daily", "weekly", "monthly" or "all"; `search` is
// the journal search as typed. The periods are taken from the moment each command runs.
//
//   ledger_journal {period, search, offset?, limit?}
//       → {rows: the entries in the window, more}: whether entries follow the window
//   ledger_journal_figures {period, search}
//       → {matchCount, income, expense, net} over every entry shown, not only the window; gives
//         way to a later call
//   ledger_selection {period, search, ids?}
//       → the ids among `ids` that the journal shows, in its order; without ids, every one it shows
//   add_ledger_entry {type: "RECETTE" | "DEPENSE", amount, category, description?}
//       → the new entry, stamped with the open cash session or 0
//   delete_ledger_entries {period, search, ids}
//       → {deleted}: the ids the journal shows are deleted in one transaction, the others left
//   journal_document {period, search}
//       → the operations journal PDF of exactly the entries and figures the journal shows;
//         refused (UserError) when it shows none
#include "core/api/application.h"
#include "core/api/list_args.h"
#include "core/documents/accounting_reports.h"
#include "core/money/ledger_entries.h"
#include "core/money/ledger_journal.h"
#include "core/money/money_commands.h"
#include "core/store/record_json.h"

namespace koralis {
namespace {

JournalFilter journalFilter(std::string_view command, const Args& args) {
    const auto period = journalPeriodNamed(args.text("period"));
    if (!period) {
        throw ArgumentError(std::string(command) +
                            ": argument \"period\" must be \"daily\", \"weekly\", \"monthly\" or \"all\"");
    }
    return JournalFilter{*period, args.text("search"), nowInstant()};
}

ManualEntry manualEntry(const Args& args) {
    const std::string type = args.text("type");
    if (type != TransactionType::INCOME && type != TransactionType::EXPENSE) {
        throw ArgumentError("add_ledger_entry: argument \"type\" must be \"RECETTE\" or \"DEPENSE\"");
    }
    return ManualEntry{type, args.number("amount"), args.text("category"), args.text("description")};
}

}  // namespace

void registerLedgerCommands(CommandTable& table, Application& app) {
    const ArgSpec period{"period", ArgType::String};
    const ArgSpec search{"search", ArgType::String};

    table.add("ledger_journal", withListWindow({period, search}), [&app](const Args& args) {
        return toJson(journalPage(app.store(), journalFilter("ledger_journal", args), listWindow(args)));
    });

    table.add("ledger_journal_figures", {period, search}, [&app](const Args& args) {
        return toJson(journalFigures(app.store(), journalFilter("ledger_journal_figures", args)));
    }, CallPriority::YieldsToLaterCalls);

    table.add("ledger_selection", {period, search, {"ids", ArgType::IdArray, false}}, [&app](const Args& args) {
        const auto ids = args.has("ids") ? std::optional(args.ids("ids")) : std::nullopt;
        return nlohmann::json(journalSelection(app.store(), journalFilter("ledger_selection", args), ids));
    });

    table.add("add_ledger_entry",
              {{"type", ArgType::String},
               {"amount", ArgType::Number},
               {"category", ArgType::String},
               {"description", ArgType::String, false}},
              [&app](const Args& args) { return toJson(recordManualEntry(app.store(), manualEntry(args), nowInstant())); });

    table.add("delete_ledger_entries", {period, search, {"ids", ArgType::IdArray}}, [&app](const Args& args) {
        const auto deleted =
            deleteJournalEntries(app.store(), journalFilter("delete_ledger_entries", args), args.ids("ids"));
        return nlohmann::json{{"deleted", deleted}};
    });

    table.add("journal_document", {period, search}, [&app](const Args& args) {
        return documentJson(journalDocument(app.store(), journalFilter("journal_document", args)));
    });
}

}  // namespace koralis
