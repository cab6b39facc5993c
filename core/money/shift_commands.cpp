// The Recette screen's commands. The history is read with read_records
// {table: "shifts", descending: true, limit: 10}.
//
//   current_shift {}               → the open cash session, or null
//   open_shift {openBalance?}      → the new session (a number, or the field's text; empty or
//                                    unreadable counts as 0)
//   close_shift {}                 → the closed session, or null when none was open
//   delete_shifts {ids}            → null; the sessions are deleted in one transaction
#include "core/api/application.h"
#include "core/money/money_commands.h"
#include "core/money/shifts.h"

namespace koralis {

void registerShiftCommands(CommandTable& table, Application& app) {
    table.add("current_shift", {}, [&app](const Args&) -> nlohmann::json {
        auto shift = openShift(app.store());
        return shift ? toJson(*shift) : nlohmann::json(nullptr);
    });

    table.add("open_shift", {{"openBalance", ArgType::Any, false}}, [&app](const Args& args) {
        return toJson(openCashSession(app.store(), openingAmount(args.raw("openBalance")),
                                      nowInstant()));
    });

    table.add("close_shift", {}, [&app](const Args&) -> nlohmann::json {
        auto shift = closeCashSession(app.store(), nowInstant());
        return shift ? toJson(*shift) : nlohmann::json(nullptr);
    });

    table.add("delete_shifts", {{"ids", ArgType::IdArray}}, [&app](const Args& args) {
        deleteCashSessions(app.store(), args.ids("ids"));
        return nlohmann::json(nullptr);
    });
}

}  // namespace koralis
