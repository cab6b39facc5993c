// Debts recorded, edited and deleted by hand, and the debts screen's list.
#include <gtest/gtest.h>

#include "core/money/debts.h"
#include "core/money/tests/debt_fixture.h"

namespace koralis {
namespace {

using DebtRecords = testing::DebtTest;
using nlohmann::json;

json form(json contactId, json amount, std::string_view type = CreditType::CUSTOMER_CREDIT) {
    json args = {{"type", type}, {"amount", amount}, {"description", "Facture #88"}};
    if (!contactId.is_null()) args["contactId"] = contactId;
    return args;
}

// Catches: a debt saved without a contact or with an amount that is not a positive number (the
// form's one message), and a deadline date whose time was emptied stored as an unusable date.
TEST_F(DebtRecords, TheFormRefusesWhatItCannotRecord) {
    const auto rabe = contact("Rabe");
    struct Case {
        json args;
        std::string message;
        const char* fault;
    };
    const std::string invalid = "Veuillez choisir un contact et saisir un montant valide.";
    json noTime = form(rabe, 100);
    noTime["dueDay"] = "2025-12-20";
    noTime["dueTime"] = "";
    json badDay = form(rabe, 100);
    badDay["dueDay"] = "2025-13-45";
    badDay["dueTime"] = "08:00";
    const Case cases[] = {
        {form(nullptr, 100), invalid, "no contact chosen"},
        {form(rabe, 0), invalid, "an amount of 0"},
        {form(rabe, -5), invalid, "a negative amount"},
        {form(rabe, nullptr), invalid, "an unreadable amount"},
        {form(rabe, "100"), invalid, "a text where the form gives a number"},
        {form(rabe, 2e12), "Le montant de la dette dépasse la limite de la boutique (1.000.000.000.000 Ar au plus). Vérifiez la saisie.",
         "an amount past the shop's limit"},
        {noTime, "Veuillez saisir l'heure limite de l'échéance, ou effacer sa date.", "a deadline date without its time"},
        {badDay, "La date ou l'heure de l'échéance n'est pas valide.", "a deadline that is no date"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal("record_debt", c.args), c.message) << c.fault;
    }
    EXPECT_EQ(store().count(Credit::TABLE), 0);
    EXPECT_EQ(balance(rabe), 0);
}

// Catches: a new debt that does not move the balance by its own type, a deadline not read as the
// local day and time typed, and a debt for a deleted contact that brings it back or fails.
TEST_F(DebtRecords, RecordingMovesTheBalanceByTheDebtsType) {
    const auto rabe = contact("Rabe");
    const auto samsung = contact("Samsung", ContactType::SUPPLIER);
    json withDeadline = form(rabe, 150000);
    withDeadline["dueDay"] = "2025-12-20";
    withDeadline["dueTime"] = "17:30";
    const json recorded = run("record_debt", withDeadline);
    EXPECT_EQ(recorded["status"], "PENDING");
    EXPECT_EQ(recorded["originalAmount"], 150000);
    EXPECT_FALSE(recorded.contains("remainingAmount"));
    EXPECT_FALSE(recorded.contains("paymentHistory"));
    EXPECT_EQ(debt(recorded["id"]).dueDate, parseInstant("2025-12-20T17:30"));
    EXPECT_EQ(balance(rabe), 150000);

    run("record_debt", form(rabe, 20000, CreditType::SUPPLIER_CREDIT));
    EXPECT_EQ(balance(rabe), 130000) << "a supplier debt lowers even a customer's balance";
    run("record_debt", form(samsung, 500000, CreditType::SUPPLIER_CREDIT));
    EXPECT_EQ(balance(samsung), -500000);

    run("delete_contact", {{"id", samsung}});
    const json orphan = run("record_debt", form(samsung, 1000));
    EXPECT_EQ(debt(orphan["id"]).contactId, samsung);
    EXPECT_FALSE(store().get<Contact>(samsung));
}

// Catches: an edit that rewrites what was paid (remainingAmount, history), moves a balance, or
// loses the debt's date and status; and an edit of a debt deleted meanwhile that brings it back.
TEST_F(DebtRecords, EditingRewritesOnlyTheFormsFields) {
    const auto rabe = contact("Rabe");
    const auto bema = contact("Bema");
    const auto id = debtOn(rabe, 100, Instant{testing::NOW.ms - testing::DAY_MS});
    openSession();
    settle(rabe, 40, SettlementScope::AllUnpaid, false);
    const Credit before = debt(id);
    const double rabeBalance = balance(rabe);

    json edit = form(bema, 300, CreditType::SUPPLIER_CREDIT);
    edit["id"] = id;
    edit["description"] = "Avance";
    run("update_debt", edit);
    const Credit after = debt(id);
    EXPECT_EQ(after.contactId, bema);
    EXPECT_EQ(after.type, CreditType::SUPPLIER_CREDIT);
    EXPECT_EQ(after.amount, 300);
    EXPECT_EQ(after.originalAmount, 300);
    EXPECT_EQ(after.description, "Avance");
    EXPECT_FALSE(after.dueDate);
    EXPECT_EQ(after.date, before.date);
    EXPECT_EQ(after.status, CreditStatus::PARTIAL);
    EXPECT_EQ(after.remainingAmount, 60);
    EXPECT_EQ(after.paymentHistory->items, before.paymentHistory->items);
    EXPECT_EQ(balance(rabe), rabeBalance);
    EXPECT_EQ(balance(bema), 0);

    run("delete_debts", {{"ids", {id}}});
    EXPECT_EQ(run("update_debt", edit), nullptr);
    EXPECT_EQ(store().count(Credit::TABLE), 0);
}

// Catches: a deletion that moves a balance or writes the ledger, and a bulk deletion that acts
// on ticked debts the filter no longer shows.
TEST_F(DebtRecords, DeletionTouchesNothingElseAndKeepsToTheFilter) {
    const auto rabe = contact("Rabe");
    const auto customer = run("record_debt", form(rabe, 100))["id"].get<std::int64_t>();
    const auto supplier = run("record_debt", form(rabe, 30, CreditType::SUPPLIER_CREDIT))["id"].get<std::int64_t>();
    EXPECT_EQ(balance(rabe), 70);

    EXPECT_EQ(run("debts_selection", {{"ids", {customer, supplier}}, {"type", "CREDIT_CLIENT"}}), json({customer}));
    EXPECT_EQ(run("debts_selection", {{"ids", {customer, supplier, 999}}}), json({supplier, customer}));
    run("delete_debts", {{"ids", {customer, supplier}}});
    EXPECT_EQ(store().count(Credit::TABLE), 0);
    EXPECT_EQ(balance(rabe), 70);
    EXPECT_EQ(ledgerEntries(), 0);
}

// Catches: "Tout cocher" ticking only the rows loaded so far (the first window of 100), so that
// "Supprimer cochés" deletes part of what the user saw ticked, and a tick of every debt that
// leaks past the type filter.
TEST_F(DebtRecords, TickingEveryDebtTakesAllTheFilterShows) {
    const auto rabe = contact("Rabe");
    std::vector<std::int64_t> customers, suppliers, every;
    for (int i = 0; i < 250; ++i) {
        const bool supplier = i % 5 == 0;
        const auto id = debtOn(rabe, 10 + i, Instant{testing::NOW.ms - i * testing::HOUR_MS}, std::nullopt,
                               supplier ? CreditType::SUPPLIER_CREDIT : CreditType::CUSTOMER_CREDIT);
        (supplier ? suppliers : customers).push_back(id);
        every.push_back(id);
    }
    const struct {
        json filter;
        std::vector<std::int64_t> ticked;
    } cases[] = {
        {json::object(), every},
        {{{"type", "CREDIT_CLIENT"}}, customers},
        {{{"type", "CREDIT_FOURNISSEUR"}}, suppliers},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run("debts_selection", c.filter), json(c.ticked)) << c.filter.dump();
        EXPECT_EQ(run("debts_list", c.filter)["matchCount"], c.ticked.size()) << c.filter.dump();
    }

    run("delete_debts", {{"ids", run("debts_selection", {{"type", "CREDIT_CLIENT"}})}});
    EXPECT_EQ(run("debts_selection", json::object()), json(suppliers));
}

// Catches: a list out of the screen's order (newest first, equal dates the later recorded
// first), a type filter that leaks, a count of the rows shown instead of every match, a deleted
// contact shown as anything but "Inconnu", and a contact's type missing from the line the edit
// form fills its contact choice from.
TEST_F(DebtRecords, TheListShowsNewestFirstWithItsFilterAndCount) {
    const auto rabe = contact("Rabe");
    const auto gone = contact("Parti");
    const Instant day{testing::NOW.ms - testing::DAY_MS};
    const auto older = debtOn(rabe, 10, Instant{day.ms - testing::DAY_MS});
    const auto first = debtOn(rabe, 20, day);
    const auto second = debtOn(gone, 30, day);
    const auto supplier = debtOn(rabe, 40, Instant{day.ms - 2 * testing::DAY_MS}, std::nullopt, CreditType::SUPPLIER_CREDIT);
    run("delete_contact", {{"id", gone}});

    const json all = run("debts_list", {{"limit", 2}});
    EXPECT_EQ(all["matchCount"], 4);
    ASSERT_EQ(all["rows"].size(), 2u);
    EXPECT_EQ(all["rows"][0]["id"], second);
    EXPECT_EQ(all["rows"][0]["contactName"], "Inconnu");
    EXPECT_FALSE(all["rows"][0].contains("contactType"));
    EXPECT_EQ(all["rows"][1]["id"], first);
    EXPECT_EQ(all["rows"][1]["contactType"], "CLIENT");
    const json rest = run("debts_list", {{"offset", 2}});
    ASSERT_EQ(rest["rows"].size(), 2u);
    EXPECT_EQ(rest["rows"][0]["id"], older);
    EXPECT_EQ(rest["rows"][1]["id"], supplier);

    const json suppliers = run("debts_list", {{"type", "CREDIT_FOURNISSEUR"}});
    EXPECT_EQ(suppliers["matchCount"], 1);
    EXPECT_EQ(suppliers["rows"][0]["id"], supplier);
    EXPECT_EQ(suppliers["rows"][0]["outstanding"], 40);
}

}  // namespace
}  // namespace koralis
