// The Recette screen's commands. The history is read with read_records
// {table: "shifts", descending: true, limit: 10}.
//
//   current_shift {}               → the open cash session, or null
//   open_shift {openBalance?}      → the new session (a number, or the field's text; empty or
//                                    unreadable counts as 0)
//   close_shift {}                 → the closed session, or null when none was open
//   delete_shifts {ids}            → null; the sessions are deleted in one transaction
#include "core/api/application.h"
#include "core/api/errors.h"
#include "core/money/money_commands.h"
#include "core/money/shifts.h"

namespace koralis {

namespace {

std::vector<std::int64_t> shiftIds(const nlohmann::json& list) {
    std::vector<std::int64_t> ids;
    for (const auto& id : list) {
        if (!id.is_number_integer()) {
            throw ArgumentError("delete_shifts: argument \"ids\" must hold integer ids");
        }
        ids.push_back(id.get<std::int64_t>());
    }
    return ids;
}

}  // namespace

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

    table.add("delete_shifts", {{"ids", ArgType::Array}}, [&app](const Args& args) {
        deleteCashSessions(app.store(), shiftIds(args.raw("ids")));
        return nlohmann::json(nullptr);
    });
}

}  // namespace koralis
