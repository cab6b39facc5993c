// The grouped summary, the overdue banner and the settlement of a contact's debts from either.
#include <gtest/gtest.h>

#include "core/money/debt_groups.h"
#include "core/money/tests/debt_fixture.h"

namespace koralis {
namespace {

using testing::DAY_MS;
using testing::HOUR_MS;
using testing::NOW;
using DebtSettlement = testing::DebtTest;
using nlohmann::json;

constexpr Instant DAYS_AGO(int days) { return Instant{NOW.ms - days * DAY_MS}; }
constexpr auto ALL = SettlementScope::AllUnpaid;
constexpr auto OVERDUE = SettlementScope::Overdue;

FinancialTransaction onlyLedgerEntry(Store& store) {
    const auto entries = store.all<FinancialTransaction>();
    EXPECT_EQ(entries.size(), 1u);
    return entries.empty() ? FinancialTransaction{} : entries.front();
}

// Catches: money placed newest first or spread evenly, a remainder not carried to the next debt,
// a balance moved by the amount typed rather than by what was placed, and more than one ledger
// entry for one settlement.
TEST_F(DebtSettlement, OneHundredFiftyOverOneHundredAndEighty) {
    const auto rabe = contact("Rabe");
    const auto older = debtOn(rabe, 100, DAYS_AGO(3));
    const auto newer = debtOn(rabe, 80, DAYS_AGO(1));
    store().transact([&](WriteTx& tx) { tx.update(Contact::TABLE, rabe, {{"balance", 180}}); });
    openSession();

    const auto result = settle(rabe, 150, ALL, true, "2025-12-20", "  acompte  ");
    EXPECT_EQ(result.placed, 150);

    const Credit first = debt(older);
    EXPECT_EQ(first.status, CreditStatus::PAID);
    EXPECT_EQ(first.remainingAmount, 0);
    EXPECT_EQ(first.amount, 0) << "the debts screen clears a paid debt's amount";
    ASSERT_TRUE(first.paymentHistory);
    EXPECT_EQ(first.paymentHistory->items.at(0)["amount"], 100);
    EXPECT_EQ(first.paymentHistory->items.at(0)["reason"], "acompte");

    const Credit second = debt(newer);
    EXPECT_EQ(second.status, CreditStatus::PARTIAL);
    EXPECT_EQ(second.remainingAmount, 30);
    EXPECT_EQ(second.amount, 30);
    EXPECT_EQ(second.originalAmount, 80);
    EXPECT_EQ(second.paymentHistory->items.at(0)["amount"], 50);
    EXPECT_EQ(second.paymentHistory->items.at(0)["nextDueDate"], "2025-12-20T00:00:00.000Z");
    EXPECT_EQ(second.dueDate, utcDayStart("2025-12-20")) << "a partial payment with a next date moves the deadline";

    EXPECT_EQ(balance(rabe), 30);
    const auto entry = onlyLedgerEntry(store());
    EXPECT_EQ(entry.type, TransactionType::INCOME);
    EXPECT_EQ(entry.amount, 150);
    EXPECT_EQ(entry.category, "CREDIT_REGLEMENT");
    EXPECT_EQ(entry.description, "Règlement dette — Rabe — Motif : acompte");
    EXPECT_EQ(entry.shiftId, openShift(store())->id);
}

// Catches: a full settlement from the screen that leaves a debt unpaid or keeps its amount, and
// one from the banner that pays debts not yet overdue or clears the amounts it keeps.
TEST_F(DebtSettlement, ExactTotalsInBothVariants) {
    const auto screen = contact("Écran");
    debtOn(screen, 100, DAYS_AGO(3));
    debtOn(screen, 80, DAYS_AGO(1), DAYS_AGO(10));
    settle(screen, 180, ALL, false, "2025-12-30");
    for (const auto& d : store().all<Credit>()) {
        EXPECT_EQ(d.status, CreditStatus::PAID);
        EXPECT_EQ(d.amount, 0);
        EXPECT_FALSE(d.paymentHistory->items.at(0).contains("nextDueDate")) << "a full settlement records no next date";
    }
    EXPECT_EQ(debtGroup(store(), screen, NOW)->outstandingTotal, 0);

    const auto banner = contact("Bannière");
    const auto overdue1 = debtOn(banner, 100, DAYS_AGO(5), DAYS_AGO(2));
    const auto overdue2 = debtOn(banner, 50, DAYS_AGO(4), Instant{NOW.ms - HOUR_MS});
    const auto notYet = debtOn(banner, 70, DAYS_AGO(6), Instant{NOW.ms + HOUR_MS});
    settle(banner, 150, OVERDUE, false);
    for (const auto id : {overdue1, overdue2}) {
        EXPECT_EQ(debt(id).status, CreditStatus::PAID);
        EXPECT_EQ(debt(id).remainingAmount, 0);
    }
    EXPECT_EQ(debt(overdue1).amount, 100) << "the banner keeps a cleared debt's amount";
    EXPECT_EQ(debt(notYet).status, CreditStatus::PENDING);
    EXPECT_FALSE(debt(notYet).paymentHistory);
    EXPECT_EQ(balance(banner), -150);
    EXPECT_TRUE(overdueLines(store(), NOW).empty());
}

// Catches: a deleted contact's debts hidden, named otherwise than "Inconnu", refused for
// settlement, or brought back by a balance written for them.
TEST_F(DebtSettlement, ADeletedContactsDebtsAreUnknownAndStillSettled) {
    const auto gone = contact("Parti");
    const auto id = debtOn(gone, 100, DAYS_AGO(3), DAYS_AGO(1));
    run("delete_contact", {{"id", gone}});

    const json groups = run("debt_groups");
    ASSERT_EQ(groups["rows"].size(), 1u);
    EXPECT_EQ(groups["rows"][0]["contactName"], "Inconnu");
    const auto lines = overdueLines(store(), NOW);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].contactName, "Inconnu");

    openSession();
    settle(gone, 40, OVERDUE);
    EXPECT_EQ(debt(id).remainingAmount, 60);
    EXPECT_FALSE(store().get<Contact>(gone));
    EXPECT_EQ(onlyLedgerEntry(store()).description, "Règlement dette — Inconnu");
}

// Catches: a mixed group whose entry type or balance moves follow the wrong debt: the entry and
// the colour follow the group's first debt, each piece moves the balance by its own debt's type.
TEST_F(DebtSettlement, AMixedGroupFollowsItsFirstDebtAndEachDebtsType) {
    const auto rabe = contact("Rabe");
    debtOn(rabe, 100, DAYS_AGO(3), std::nullopt, CreditType::CUSTOMER_CREDIT);
    debtOn(rabe, 40, DAYS_AGO(1), std::nullopt, CreditType::SUPPLIER_CREDIT);  // newest: first in the group
    openSession();
    settle(rabe, 120);
    EXPECT_EQ(balance(rabe), -100 + 20);
    EXPECT_EQ(onlyLedgerEntry(store()).type, TransactionType::EXPENSE);

    const auto group = debtGroup(store(), rabe, NOW);
    EXPECT_EQ(group->debts.front().type, CreditType::SUPPLIER_CREDIT);
    EXPECT_EQ(group->outstandingTotal, 20);
    EXPECT_EQ(group->paidTotal, 120);
    EXPECT_EQ(group->initialTotal, 140);
}

// Catches: an overdue rule that waits past the deadline, counts a paid debt, or leaves out a
// partly paid one; and a banner out of its order (contacts by id, "PARTIAL" before "PENDING").
TEST_F(DebtSettlement, TheBannerTakesDeadlinesNotLaterThanNow) {
    const auto later = contact("Zo");
    const auto first = contact("Aina");
    debtOn(later, 10, DAYS_AGO(2), NOW);  // exactly now
    const auto pendingFirst = debtOn(first, 30, DAYS_AGO(3), DAYS_AGO(1), CreditType::SUPPLIER_CREDIT);
    const auto partial = debtOn(first, 50, DAYS_AGO(3), DAYS_AGO(1));
    store().transact([&](WriteTx& tx) { tx.update(Credit::TABLE, partial, {{"status", "PARTIAL"}, {"remainingAmount", 20}}); });
    const auto paid = debtOn(first, 70, DAYS_AGO(3), DAYS_AGO(1));
    store().transact([&](WriteTx& tx) { tx.update(Credit::TABLE, paid, {{"status", "PAID"}}); });
    debtOn(first, 90, DAYS_AGO(3), Instant{NOW.ms + 1});

    const auto lines = overdueLines(store(), NOW);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].contactId, later);
    EXPECT_EQ(lines[0].total, 10);
    EXPECT_EQ(lines[1].contactId, first);
    EXPECT_EQ(lines[1].total, 50);
    EXPECT_EQ(lines[1].debtCount, 2);
    EXPECT_EQ(lines[1].firstDebtType, CreditType::CUSTOMER_CREDIT) << "the PARTIAL debt comes first";
    const auto group = overdueGroup(store(), first, NOW);
    ASSERT_EQ(group->debts.size(), 2u);
    EXPECT_EQ(group->debts[0].id, partial);
    EXPECT_EQ(group->debts[1].id, pendingFirst);
    EXPECT_TRUE(overdueLines(store(), Instant{NOW.ms - DAY_MS - 1}).empty());
}

// Catches: a partial payment with a next date that leaves the contact on the banner, or one
// that takes it off for good instead of until that day.
TEST_F(DebtSettlement, APartialPaymentWithANextDateLeavesTheBannerUntilThatDay) {
    const auto rabe = contact("Rabe");
    debtOn(rabe, 100, DAYS_AGO(5), DAYS_AGO(1));
    settle(rabe, 40, OVERDUE, false, "2025-12-20");
    EXPECT_TRUE(overdueLines(store(), NOW).empty());
    const Instant nextDay = *utcDayStart("2025-12-20");
    EXPECT_TRUE(overdueLines(store(), Instant{nextDay.ms - 1}).empty());
    const auto back = overdueLines(store(), nextDay);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].total, 60);

    const auto other = contact("Bema");
    debtOn(other, 100, DAYS_AGO(5), DAYS_AGO(1));
    settle(other, 40, OVERDUE, false);
    EXPECT_EQ(overdueLines(store(), NOW).size(), 1u) << "without a next date the debt stays overdue";
}

// Catches: a settlement that writes anything when refused: the ledger asked for with no open
// session, an amount of 0 or past what is owed (each dialog's own text), or one that needs a
// session for "Externe seulement".
TEST_F(DebtSettlement, RefusalsWriteNothing) {
    const auto rabe = contact("Rabe");
    const auto id = debtOn(rabe, 100, DAYS_AGO(3), DAYS_AGO(1));
    struct Case {
        double amount;
        SettlementScope scope;
        bool ledger;
        std::string message;
        const char* fault;
    };
    const Case cases[] = {
        {50, ALL, true, "Aucune recette ouverte. Veuillez ouvrir une recette avant de régler avec impact comptable.",
         "no open session for the ledger"},
        {0, ALL, false, "Montant invalide.", "nothing to pay"},
        {100.5, ALL, false, "Montant invalide.", "more than owed"},
        {std::nan(""), ALL, false, "Montant invalide.", "an unreadable amount"},
        {-1, OVERDUE, false, "Montant invalide. Saisissez un montant entre 1 et 100 Ar.", "the banner's text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settlementRefusal(rabe, c.amount, c.scope, c.ledger), c.message) << c.fault;
    }
    EXPECT_EQ(debt(id).status, CreditStatus::PENDING);
    EXPECT_EQ(ledgerEntries(), 0);

    settle(rabe, 100, ALL, false);
    EXPECT_EQ(debt(id).status, CreditStatus::PAID);
    EXPECT_EQ(ledgerEntries(), 0);
    EXPECT_EQ(balance(rabe), -100);
}

// Catches: decimal amounts that leave a debt owing a ten-thousand-billionth of an ariary.
TEST_F(DebtSettlement, DecimalAmountsClearExactly) {
    const auto rabe = contact("Rabe");
    const auto a = debtOn(rabe, 0.1, DAYS_AGO(2));
    const auto b = debtOn(rabe, 0.2, DAYS_AGO(1));
    settle(rabe, 0.3, ALL, false);
    EXPECT_EQ(debt(a).status, CreditStatus::PAID);
    EXPECT_EQ(debt(b).status, CreditStatus::PAID);
}

// Catches: group figures that miss paid debts or count yesterday in the daily total, groups out
// of contact order, and a window that cuts a contact's debts in two.
TEST_F(DebtSettlement, TheGroupedSummaryCarriesEachContactsFigures) {
    const auto rabe = contact("Rabe");
    const auto bema = contact("Bema");
    debtOn(bema, 500, NOW);
    debtOn(rabe, 100, DAYS_AGO(3));
    debtOn(rabe, 80, Instant{NOW.ms - 60000});
    settle(rabe, 150, ALL, false);

    const auto all = debtGroups(store(), {0, 100}, NOW);
    EXPECT_EQ(all.matchCount, 2);
    ASSERT_EQ(all.rows.size(), 2u);
    const DebtGroup& first = all.rows[0];
    EXPECT_EQ(first.contactId, rabe);
    EXPECT_EQ(first.debts.size(), 2u);
    EXPECT_EQ(first.initialTotal, 180);
    EXPECT_EQ(first.paidTotal, 150);
    EXPECT_EQ(first.outstandingTotal, 30);
    EXPECT_EQ(first.dailyTotal, 30) << "today's debt only";
    EXPECT_EQ(first.debts[0].lastPayment["amount"], 50);

    const auto second = debtGroups(store(), {1, 1}, NOW);
    ASSERT_EQ(second.rows.size(), 1u);
    EXPECT_EQ(second.rows[0].contactId, bema);
    EXPECT_EQ(second.rows[0].dailyTotal, 500);
}

}  // namespace
}  // namespace koralis
