// Debts over a shop that has sold on credit for years: 25,000 debts of 2,000 contacts in a real
// file. Through the commands the page calls, it times the debts screen's grouped summary (the
// first window of groups the screen asks, and one far down), the overdue banner (worked out on
// every change of debts or contacts and every minute, on every screen), the debts list's first
// window, and a settlement from the debts screen over 50 debts of one contact, beside the cost of
// a bare transaction of the same file.
//
// Run: build/bench/bench_money   (the data lives in a temp folder)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <string>

#include "bench/common/bench_shop.h"
#include "bench/common/measure.h"
#include "core/api/application.h"
#include "core/money/shifts.h"

using namespace koralis;
using namespace koralis::bench;

namespace {

constexpr int CONTACTS = 2'000;
constexpr int DEBTS = 25'000;
constexpr int SETTLED_DEBTS = 50;
constexpr std::int64_t DAY_MS = 86'400'000;

// Three years of debts: most settled (with one or two payments), some partly paid, the rest
// pending; nine in ten customer debts; deadlines around their dates, so that a good share of the
// open ones is overdue. The last contact holds the settlement's 50 open debts.
void fillDebts(Store& store, Instant now) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> contactOf(1, CONTACTS - 1);
    std::uniform_int_distribution<std::int64_t> age(0, 3 * 365 * DAY_MS);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> thousands(20, 3'000);
    store.transact([&](WriteTx& tx) {
        Database& db = tx.db();
        auto& contact = db.cached("INSERT INTO contacts (name, type, phone, balance) VALUES (?, 'CLIENT', '034 00 000 00', 0)");
        for (int i = 1; i <= CONTACTS; ++i) {
            contact.bind(1, std::string_view("Client " + std::to_string(i))).run();
            contact.reset();
        }
        auto& debt = db.cached(
            "INSERT INTO credits (contactId, type, amount, originalAmount, remainingAmount, date, dueDate, status,"
            " description, paymentHistory) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < DEBTS; ++i) {
            const bool settlement = i >= DEBTS - SETTLED_DEBTS;
            const std::int64_t contactId = settlement ? CONTACTS : contactOf(random);
            const double amount = 1000.0 * thousands(random);
            const std::int64_t date = now.ms - (settlement ? (SETTLED_DEBTS - (DEBTS - i)) * DAY_MS : age(random));
            const int kind = settlement ? 99 : percent(random);
            debt.bind(1, contactId).bind(2, std::string_view(kind % 10 == 0 ? "CREDIT_FOURNISSEUR" : "CREDIT_CLIENT"));
            debt.bind(4, amount).bind(6, date).bind(7, date + 30 * DAY_MS);
            debt.bind(9, std::string_view("Vente à dette #" + std::to_string(i + 1)));
            if (kind < 65) {  // settled
                const std::string history = "[{\"amount\":" + std::to_string(amount) + ",\"paymentDate\":" +
                                            std::to_string(date + 10 * DAY_MS) + ",\"reason\":\"solde facture\"}]";
                debt.bind(3, 0.0).bind(5, 0.0).bind(8, std::string_view("PAID")).bind(10, std::string_view(history));
            } else if (kind < 80) {  // partly paid
                const double paid = amount / 4;
                const std::string history = "[{\"amount\":" + std::to_string(paid) + ",\"paymentDate\":" +
                                            std::to_string(date + 5 * DAY_MS) + "}]";
                debt.bind(3, amount - paid).bind(5, amount - paid).bind(8, std::string_view("PARTIAL"));
                debt.bind(10, std::string_view(history));
            } else {  // pending, as a credit sale leaves it
                debt.bind(3, amount).bindNull(5).bind(8, std::string_view("PENDING")).bindNull(10);
            }
            debt.run();
            debt.reset();
        }
        tx.touched("contacts");
        tx.touched("credits");
    });
}

}  // namespace

int main() {
    const auto dir = std::filesystem::temp_directory_path() / ("koralis-bench-money-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        Application app(dir);
        const Instant now = nowInstant();
        fillDebts(app.store(), now);
        const auto overdue = runOrExit(app, "overdue_debt_lines");
        std::size_t overdueDebts = 0;
        for (const auto& line : overdue) overdueDebts += line["debtCount"].get<std::size_t>();
        std::printf("debts: %d debts of %d contacts; the banner names %zu contacts over %zu overdue debts\n", DEBTS,
                    CONTACTS, overdue.size(), overdueDebts);

        measure("debt groups, first window (100)", 15,
                [&] { runOrExit(app, "debt_groups", {{"offset", 0}, {"limit", 100}}); }, 40.0);
        measure("debt groups, window at 1,900", 15,
                [&] { runOrExit(app, "debt_groups", {{"offset", 1900}, {"limit", 100}}); }, 40.0);
        measure("overdue banner", 15, [&] { runOrExit(app, "overdue_debt_lines"); }, 20.0);
        measure("debts list, first window (100)", 15,
                [&] { runOrExit(app, "debts_list", {{"offset", 0}, {"limit", 100}}); });

        openCashSession(app.store(), 0, now);
        // A fresh copy of the 50 open debts before each round, outside the timing.
        const auto reopen = [&] {
            app.store().transact([&](WriteTx& tx) {
                tx.db().exec("UPDATE credits SET status = 'PENDING', remainingAmount = NULL, paymentHistory = NULL,"
                             " amount = originalAmount WHERE contactId = " + std::to_string(CONTACTS));
                tx.touched("credits");
            });
        };
        const auto group = runOrExit(app, "debt_groups", {{"offset", CONTACTS - 1}, {"limit", 1}});
        const double total = group["rows"][0]["outstandingTotal"].get<double>();
        measure("bare transaction (one row)", 15, [&] {
            app.store().transact([&](WriteTx& tx) { tx.update("contacts", 1, {{"phone", "034 00 000 01"}}); });
        });
        measure("settlement over 50 debts", 15,
                [&] {
                    runOrExit(app, "settle_debts", {{"contactId", CONTACTS}, {"scope", "ALL"}, {"amount", total - 1000},
                                                 {"reason", "acompte"}, {"addToAccounting", true}});
                },
                5.0, reopen);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
