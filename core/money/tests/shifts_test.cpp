// Cash sessions: which one is open, opening amounts, closing and bulk deletion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/money/shifts.h"
#include "core/money/tests/money_fixture.h"

namespace koralis {
namespace {

using CashSessions = testing::MoneyTest;
using nlohmann::json;

// Builds a session whose id sets its open time (later ids open an hour later each) and its fund
// (1000 per id, so id 3 opens with 3000); only a closed one gets a close time half an hour after
// opening and a close balance of 0.
Shift sessionWith(std::int64_t id, std::string_view status) {
    Shift shift;
    shift.id = id;
    shift.openDate = Instant{1765700000000 + id * 3600000};
    shift.openBalance = 1000.0 * static_cast<double>(id);
    shift.status = std::string(status);
    if (status == ShiftStatus::CLOSED) {
        shift.closeDate = Instant{shift.openDate.ms + 1800000};
        shift.closeBalance = 0;
    }
    return shift;
}

// Writes every given session in a single transaction; put keeps the ids set by sessionWith, which
// the tests then look up.
void storeSessions(Store& store, std::initializer_list<Shift> shifts) {
    store.transact([&](WriteTx& tx) {
        for (const auto& shift : shifts) tx.put(shift);
    });
}

TEST_F(CashSessions, TheOpenSessionIsTheLowestOpenIdAndClosingMovesOn) {
    EXPECT_FALSE(openShift(store()));
    EXPECT_EQ(run("current_shift"), nullptr);

    // As a restored backup may leave them: several open, not in id order of insertion.
    storeSessions(store(), {sessionWith(7, ShiftStatus::OPEN), sessionWith(2, ShiftStatus::CLOSED),
                            sessionWith(5, ShiftStatus::OPEN), sessionWith(3, ShiftStatus::OPEN),
                            sessionWith(1, ShiftStatus::CLOSED)});

    // Insertion order was 7, 5, 3, yet the expected order is 3, 5, 7: the open session is the
    // lowest open id, and each close_shift closes exactly the one current_shift named.
    for (std::int64_t expected : {3, 5, 7}) {
        ASSERT_TRUE(openShift(store()));
        EXPECT_EQ(openShift(store())->id, expected);
        EXPECT_EQ(run("current_shift")["id"], expected);
        const json closed = run("close_shift");
        EXPECT_EQ(closed["id"], expected);
    }
    // Closed sessions 1 and 2 never count; with none open, close_shift answers null instead of
    // failing.
    EXPECT_FALSE(openShift(store()));
    EXPECT_EQ(run("close_shift"), nullptr);
}

// openShift over the transaction's store finds a session put earlier in that same transaction,
// before it commits.
TEST_F(CashSessions, LookupInsideATransactionSeesItsOwnWrites) {
    store().transact([&](WriteTx& tx) {
        tx.put(sessionWith(4, ShiftStatus::OPEN));
        ASSERT_TRUE(openShift(tx.store()));
        EXPECT_EQ(openShift(tx.store())->id, 4);
    });
}

// Blank, partly numeric, hexadecimal, infinite, NaN, null and object fields give 0; spaces around
// a number are trimmed, sign and exponent are read; JSON numbers pass through, negatives included,
// but an infinite one still gives 0.
TEST(CashSessionFund, OpeningAmountOfTheField) {
    const struct {
        json field;
        double expected;
    } cases[] = {
        {"", 0},          {"   ", 0},       {"abc", 0},      {"12abc", 0},   {"0x10", 0},
        {"inf", 0},       {"nan", 0},       {nullptr, 0},    {json::object(), 0},
        {"150000", 150000}, {" 2500.5 ", 2500.5}, {"-300", -300}, {"1e3", 1000},
        {150000, 150000}, {-42.25, -42.25}, {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(openingAmount(c.field), c.expected) << c.field.dump();
    EXPECT_EQ(openingAmount(std::numeric_limits<double>::infinity()), 0);
}

TEST_F(CashSessions, OpenStoresTheFundAndCloseStampsTheSession) {
    const struct {
        json args;
        double openBalance;
    } cases[] = {
        {json::object(), 0},
        {{{"openBalance", ""}}, 0},
        {{{"openBalance", "-5000"}}, -5000},  // no bounds: kept as typed
        {{{"openBalance", 200000}}, 200000},
    };
    for (const auto& c : cases) {
        // Taken before the command so the stored openDate can be bracketed between this and the
        // time after it.
        const Instant before = nowInstant();
        const json opened = run("open_shift", c.args);
        EXPECT_EQ(opened["status"], "OUVERT");
        EXPECT_EQ(opened["openBalance"].get<double>(), c.openBalance) << c.args.dump();
        EXPECT_FALSE(opened.contains("closeDate"));
        EXPECT_FALSE(opened.contains("closeBalance"));
        const auto stored = store().get<Shift>(opened["id"].get<std::int64_t>());
        ASSERT_TRUE(stored);
        EXPECT_GE(stored->openDate, before);
        EXPECT_LE(stored->openDate, nowInstant());

        // close_shift takes no argument: it closes whichever session is open, here the one just
        // opened.
        const json closed = run("close_shift");
        EXPECT_EQ(closed["id"], opened["id"]);
        const auto after = store().get<Shift>(opened["id"].get<std::int64_t>());
        EXPECT_EQ(after->status, "FERME");
        EXPECT_EQ(after->closeBalance, 0);
        ASSERT_TRUE(after->closeDate);
        EXPECT_GE(*after->closeDate, stored->openDate);
        EXPECT_EQ(after->openBalance, c.openBalance);
        EXPECT_EQ(after->openDate, stored->openDate);
    }
}

// Catches: a second session opened from a window that still showed "FERMÉ" (the shop would
// then hold two open sessions), or a fund beyond what the shop can hold stored.
TEST_F(CashSessions, OpeningIsRefusedWhileOneIsOpen) {
    // Opens one session, then clears the announcements so the check below sees only what the
    // refused command announces.
    const json first = run("open_shift", {{"openBalance", 1000}});
    announced_.clear();
    // The refusal quotes the open session's date, rebuilt here by parsing the answer's openDate
    // and formatting it.
    const std::string opened = formatDateTime(parseInstant(first["openDate"].get<std::string>()));
    EXPECT_EQ(refusal("open_shift", {{"openBalance", 5}}),
              "Une recette est déjà ouverte depuis le " + opened +
                  ". Fermez-la avant d'en ouvrir une nouvelle.");
    // One session and no announcement: the refused opening wrote nothing.
    EXPECT_EQ(store().count("shifts"), 1);
    EXPECT_TRUE(announced_.empty());
    run("close_shift");
    EXPECT_EQ(refusal("open_shift", {{"openBalance", 1e13}}),
              "Le fond de caisse initial dépasse la limite de la boutique "
              "(1.000.000.000.000 Ar au plus). Vérifiez la saisie.");
    // After closing, the fund of 1e13 was refused, while a negative fund of 1e12 typed as text is
    // still stored, so the count reaches 2.
    run("open_shift", {{"openBalance", "-1000000000000"}});
    EXPECT_EQ(store().count("shifts"), 2);
}

// Session 3 is open and carries a sale; deleting 1 and 3 leaves only session 2, no open session,
// the sale untouched with shiftId 3, and one announcement naming shifts alone.
TEST_F(CashSessions, BulkDeletionIsOneTransactionAndLeavesSales) {
    storeSessions(store(), {sessionWith(1, ShiftStatus::CLOSED), sessionWith(2, ShiftStatus::CLOSED),
                            sessionWith(3, ShiftStatus::OPEN)});
    store().transact([&](WriteTx& tx) {
        Sale sale;
        sale.date = Instant{1765700000000};
        sale.totalAmount = 1000;
        sale.paymentMethod = std::string(PaymentMethod::CASH);
        sale.shiftId = 3;
        tx.insert(sale);
    });
    announced_.clear();

    run("delete_shifts", {{"ids", {1, 3}}});

    EXPECT_EQ(store().count("shifts"), 1);
    EXPECT_TRUE(store().get("shifts", 2));
    EXPECT_FALSE(openShift(store()));  // the open one went with the selection
    EXPECT_EQ(store().all<Sale>().at(0).shiftId, 3);
    ASSERT_EQ(announced_.size(), 1u);
    EXPECT_EQ(announced_[0], std::vector<std::string>{"shifts"});

    // invoke rather than run, to see the failure: an id that is not a number is an Argument error
    // and nothing is deleted.
    auto bad = app().invoke("delete_shifts", {{"ids", {2, "x"}}});
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.kind, ErrorKind::Argument);
    EXPECT_EQ(store().count("shifts"), 1);
}

// Twelve sessions read descending with a limit of 10 give ids 12 down to 3.
TEST_F(CashSessions, HistoryReadsTheTenLatestHighestFirst) {
    store().transact([&](WriteTx& tx) {
        for (std::int64_t id = 1; id <= 12; ++id) tx.put(sessionWith(id, ShiftStatus::CLOSED));
    });
    const json latest =
        run("read_records", {{"table", "shifts"}, {"descending", true}, {"limit", 10}});
    ASSERT_EQ(latest.size(), 10u);
    EXPECT_EQ(latest.front()["id"], 12);
    EXPECT_EQ(latest.back()["id"], 3);
}

}  // namespace
}  // namespace koralis
