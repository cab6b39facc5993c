// Contacts: what is stored as typed, the balance an edit leaves alone, and what a deletion
// leaves in place.
#include <gtest/gtest.h>

#include "core/money/tests/money_fixture.h"

namespace koralis {
namespace {

using Contacts = testing::MoneyTest;
using nlohmann::json;

Credit debtOf(std::int64_t contactId, double amount) {
    Credit credit;
    credit.contactId = contactId;
    credit.type = std::string(CreditType::CUSTOMER_CREDIT);
    credit.amount = amount;
    credit.originalAmount = amount;
    credit.date = Instant{1765700000000};
    credit.dueDate = Instant{1766700000000};
    credit.status = std::string(CreditStatus::PENDING);
    credit.description = "Vente à crédit";
    return credit;
}

TEST_F(Contacts, NewContactsAreStoredAsTypedWithZeroBalance) {
    const struct {
        json args;
        json expected;
    } cases[] = {
        {{{"name", "Fournisseur Samsung"}, {"type", "FOURNISSEUR"}, {"phone", "034 11 222 33"},
          {"address", "Anosibe"}},
         {{"name", "Fournisseur Samsung"}, {"type", "FOURNISSEUR"}, {"phone", "034 11 222 33"},
          {"address", "Anosibe"}, {"balance", 0}}},
        // Nothing is trimmed: a name of spaces is a name, surrounding blanks stay.
        {{{"name", "   "}, {"type", "CLIENT"}, {"phone", ""}, {"address", ""}},
         {{"name", "   "}, {"type", "CLIENT"}, {"phone", ""}, {"address", ""}, {"balance", 0}}},
        {{{"name", " Éléonore "}, {"type", "CLIENT"}},
         {{"name", " Éléonore "}, {"type", "CLIENT"}, {"balance", 0}}},
    };
    for (const auto& c : cases) {
        const json added = run("add_contact", c.args);
        json expected = c.expected;
        expected["id"] = added["id"];
        EXPECT_EQ(added, expected);
        EXPECT_EQ(run("get_record", {{"table", "contacts"}, {"id", added["id"]}}), expected);
    }
    // Two contacts may share a name.
    run("add_contact", {{"name", "Fournisseur Samsung"}, {"type", "FOURNISSEUR"}});
    EXPECT_EQ(store().count("contacts"), 4);
}

TEST_F(Contacts, RefusesEmptyNameAndUnknownTypeWithoutWriting) {
    auto empty = app().invoke("add_contact", {{"name", ""}, {"type", "CLIENT"}});
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(empty.kind, ErrorKind::User);
    EXPECT_EQ(empty.error, "Le nom du contact est obligatoire.");

    auto badType = app().invoke("add_contact", {{"name", "Rakoto"}, {"type", "client"}});
    EXPECT_FALSE(badType.ok);
    EXPECT_EQ(badType.kind, ErrorKind::Argument);

    EXPECT_EQ(store().count("contacts"), 0);
    EXPECT_TRUE(announced_.empty());
}

// Catches: an edit that writes a balance of its own instead of keeping the stored one.
TEST_F(Contacts, EditKeepsTheStoredBalanceAndTheDebts) {
    const auto id = run("add_contact", {{"name", "Rakoto"}, {"type", "CLIENT"}, {"phone", "032"},
                                        {"address", "Analakely"}})["id"].get<std::int64_t>();
    // A credit sale raised the balance after the contact was made.
    store().transact([&](WriteTx& tx) {
        tx.update("contacts", id, {{"balance", -1250.5}});
        tx.insert(debtOf(id, 250000));
    });

    // Type changed, phone emptied: the balance stays as stored, whatever the page sends beside.
    const json edited = run("update_contact", {{"id", id}, {"name", "Rakoto Jean"},
                                               {"type", "FOURNISSEUR"}, {"phone", ""},
                                               {"address", "Analakely"}, {"balance", 0}});
    const json expected = {{"id", id}, {"name", "Rakoto Jean"}, {"type", "FOURNISSEUR"},
                           {"phone", ""}, {"address", "Analakely"}, {"balance", -1250.5}};
    EXPECT_EQ(edited, expected);
    EXPECT_EQ(run("get_record", {{"table", "contacts"}, {"id", id}}), expected);
    EXPECT_EQ(store().read({"credits", "contactId", json(id)}).size(), 1u);
}

// Catches: the contact form, opened before a settlement from the overdue banner, undoing that
// settlement on the balance when it is saved while the debts stay paid.
TEST_F(Contacts, EditAfterASettlementKeepsTheSettledBalance) {
    const auto id = run("add_contact", {{"name", "Rakoto"}, {"type", "CLIENT"}})["id"];
    run("record_debt", {{"contactId", id}, {"type", "CREDIT_CLIENT"}, {"amount", 1000}, {"description", ""}});
    // The form is opened here, with a balance of 1000 on the card.
    const json formRead = run("get_record", {{"table", "contacts"}, {"id", id}});
    ASSERT_EQ(formRead["balance"], 1000);
    run("settle_debts", {{"contactId", id}, {"scope", "ALL"}, {"amount", 300}, {"addToAccounting", false}});

    run("update_contact", {{"id", id}, {"name", "Rakoto Jean"}, {"type", "CLIENT"}, {"balance", formRead["balance"]}});

    EXPECT_EQ(store().get<Contact>(id.get<std::int64_t>())->balance, 700);
    EXPECT_EQ(store().get<Contact>(id.get<std::int64_t>())->name, "Rakoto Jean");
}

TEST_F(Contacts, EditingADeletedContactWritesNothing) {
    const auto id = run("add_contact", {{"name", "Rabe"}, {"type", "CLIENT"}})["id"];
    run("delete_contact", {{"id", id}});
    announced_.clear();

    EXPECT_EQ(run("update_contact", {{"id", id}, {"name", "Rabe"}, {"type", "CLIENT"}}), nullptr);
    EXPECT_EQ(store().count("contacts"), 0);
    EXPECT_TRUE(announced_.empty());
}

TEST_F(Contacts, DeletingAContactLeavesItsDebtsAndSales) {
    const auto gone = run("add_contact", {{"name", "Randria"}, {"type", "CLIENT"}})["id"]
                          .get<std::int64_t>();
    const auto kept = run("add_contact", {{"name", "Rasoa"}, {"type", "CLIENT"}})["id"]
                          .get<std::int64_t>();
    store().transact([&](WriteTx& tx) {
        tx.insert(debtOf(gone, 50000));
        tx.insert(debtOf(gone, 75000));
        tx.insert(debtOf(kept, 1000));
        Sale sale;
        sale.date = Instant{1765700000000};
        sale.customerId = gone;
        sale.totalAmount = 50000;
        sale.paymentMethod = std::string(PaymentMethod::CASH);
        sale.isCredit = true;
        sale.shiftId = 1;
        tx.insert(sale);
    });
    const json debtsBefore = store().read(ReadQuery{"credits"});
    announced_.clear();

    run("delete_contact", {{"id", gone}});

    EXPECT_FALSE(store().get("contacts", gone));
    EXPECT_TRUE(store().get("contacts", kept));
    EXPECT_EQ(store().read(ReadQuery{"credits"}), debtsBefore);
    EXPECT_EQ(store().all<Sale>().at(0).customerId, gone);
    ASSERT_EQ(announced_.size(), 1u);
    EXPECT_EQ(announced_[0], std::vector<std::string>{"contacts"});
}

}  // namespace
}  // namespace koralis
