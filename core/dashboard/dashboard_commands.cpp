// The dashboard's commands. Days are date fields' texts (YYYY-MM-DD); an empty or unreadable day
// gives 0, or for the stock value the value now.
//
//   dashboard_day {day}                   → {sales, profit, customerDebts, stockValue}
//   dashboard_sales {start, end}          → {amount, profit} of the sales between the two days
//   dashboard_customer_debts {start, end} → {amount}: still owed on the customer debts of the days
//   dashboard_stock_value {day}           → {value}: stockValueAt the end of the day
//   dashboard_recent_sales {}             → the five most recent sales
//   low_stock_products {offset?, limit?}  → {rows, matchCount}: the products in low stock
//   low_stock_document {}                 → "stocks-bas-koralis.pdf"; refused (UserError) when none
#include "core/api/application.h"
#include "core/api/list_args.h"
#include "core/api/register_commands.h"
#include "core/dashboard/dashboard_figures.h"
#include "core/dashboard/dashboard_lists.h"
#include "core/dashboard/stock_value_at.h"
#include "core/documents/accounting_reports.h"
#include "core/store/record_json.h"

namespace koralis {

void registerDashboardCommands(CommandTable& table, Application& app) {
    const ArgSpec start{"start", ArgType::String};
    const ArgSpec end{"end", ArgType::String};

    table.add("dashboard_day", {{"day", ArgType::String}},
              [&app](const Args& args) { return toJson(dayFigures(app.store(), args.text("day"))); });

    table.add("dashboard_sales", {start, end}, [&app](const Args& args) {
        return toJson(salesWithin(app.store(), chosenDays(args.text("start"), args.text("end"))));
    });

    table.add("dashboard_customer_debts", {start, end}, [&app](const Args& args) {
        const auto days = chosenDays(args.text("start"), args.text("end"));
        return nlohmann::json{{"amount", numberJson(customerDebtsWithin(app.store(), days, DebtsCounted::All))}};
    });

    table.add("dashboard_stock_value", {{"day", ArgType::String}}, [&app](const Args& args) {
        return nlohmann::json{{"value", numberJson(stockValueAt(app.store(), args.text("day")))}};
    });

    table.add("dashboard_recent_sales", {}, [&app](const Args&) { return recentSales(app.store()); });

    table.add("low_stock_products", withListWindow({}),
              [&app](const Args& args) { return toJson(lowStockList(app.store(), listWindow(args))); });

    table.add("low_stock_document", {}, [&app](const Args&) { return documentJson(lowStockDocument(app.store())); });
}

}  // namespace koralis
