// The ledger's journal (periods, search, order, figures), the manual entry and the deletion of
// the entries shown.
#include "core/common/tests/vector_cases.h"
#include "core/money/ledger_entries.h"
#include "core/money/ledger_journal.h"
#include "core/money/tests/money_fixture.h"

namespace koralis::testing {
namespace {

constexpr std::int64_t MINUTE = 60'000;
constexpr std::int64_t DAY = 86'400'000;

class Ledger : public MoneyTest {
protected:
    // An entry as the point of sale, the debts or an older file may have written it.
    std::int64_t addEntry(std::optional<Instant> date, std::string_view type, double amount,
                          const std::string& category, const std::string& description) {
        return store().transact([&](WriteTx& tx) {
            nlohmann::json entry{{"type", type},         {"amount", amount},   {"category", category},
                                 {"description", description}, {"shiftId", 0}};
            if (date) entry["date"] = date->ms;
            return tx.insert("financialTransactions", entry);
        });
    }

    // Opens the shop again under another clock: the texts of the search hold local dates.
    void reopen() {
        app_.reset();
        app_ = std::make_unique<Application>(folder_.path());
    }

    std::vector<std::int64_t> shownIds(JournalPeriod period, std::string search, Instant now) {
        return journalSelection(store(), JournalFilter{period, std::move(search), now}, std::nullopt);
    }
    std::vector<std::int64_t> found(const std::string& search) {
        return shownIds(JournalPeriod::All, search, nowInstant());
    }
};

using Ids = std::vector<std::int64_t>;

// Catches: a piece of the entry left out of the search text (either date form, the stored type,
// the amount as digits or as money), accents folded so that "dépense" would find the type, the
// search not trimmed or not lower-cased.
TEST_F(Ledger, SearchFindsThePiecesOfAnEntry) {
    const Instant may23{1'748'000'000'000};  // 2025-05-23T11:33:20Z
    const auto taxi = addEntry(may23, TransactionType::EXPENSE, 1500, "Transport", "Taxi-be");
    const auto sale = addEntry(may23, TransactionType::INCOME, 250000, "VENTE", "Vente #12");
    const auto rent = addEntry(may23, TransactionType::EXPENSE, 400000, "Loyer", "Dépense du mois");
    const auto bonus = addEntry(std::nullopt, TransactionType::INCOME, 15000, "Bonus", "Prime");

    struct Case {
        std::string search;
        Ids expected;  // journal order: equal dates, the later entry first
        const char* fault;
    };
    const Case cases[] = {
        {"depense", {rent, taxi}, "expenses not found by their stored type"},
        {"dépense", {rent}, "the accented word matches the type, or the description is not searched"},
        {"1.500", {taxi}, "the amount's money text is not searched"},
        {"1500", {taxi, bonus}, "the amount's plain digits are not searched"},
        {"250.000 ar", {sale}, "the money text lacks its currency"},
        {"2025-05-23", {rent, sale, taxi}, "the UTC day is not searched"},
        {formatDateTime(std::optional(may23)).substr(0, 10), {rent, sale, taxi}, "the date as shown is not searched"},
        {"  TAXI  ", {taxi}, "the search is not trimmed and lower-cased"},
        {"recette", {sale, bonus}, "income not found by its stored type"},
        {"vente #", {sale}, "the description is not searched"},
        {"loyer", {rent}, "the category is not searched"},
        {"#", {sale}, "a one-character search does not scan the texts"},
    };
    for (const auto& c : cases) EXPECT_EQ(found(c.search), c.expected) << "\"" << c.search << "\": " << c.fault;
}

// Catches: a calendar week instead of seven rolling days, the month or the day taken in UTC, a
// future entry left out, and an unreadable date shown outside "all". Run east and west of UTC,
// where the local day and month differ from the UTC ones at their edges.
TEST_F(Ledger, PeriodsFollowTheLocalClock) {
    for (const std::string zone : {"Indian/Antananarivo", "America/Los_Angeles"}) {
        inTimeZone(zone, [&] {
            reopen();
            store().transact([](WriteTx& tx) { tx.clear("financialTransactions"); });
            // 2025-06-01 00:20 local: the first minutes of a day and of a month.
            const Instant now = *parseInstant("2025-06-01T00:20:00");
            const auto at = [&](const std::string& local) {
                return addEntry(*parseInstant(local), TransactionType::EXPENSE, 1, "Test", local);
            };
            const auto today = at("2025-06-01T00:00:00");
            const auto lastNight = at("2025-05-31T23:30:00");
            const auto weekEdge = at("2025-05-25T00:20:00");
            const auto beforeWeek = at("2025-05-25T00:19:00");
            const auto tomorrow = at("2025-06-02T10:00:00");
            const auto monthEnd = at("2025-06-30T23:59:00");
            const auto undated = addEntry(std::nullopt, TransactionType::EXPENSE, 1, "Test", "sans date");

            EXPECT_EQ(shownIds(JournalPeriod::Daily, "", now), Ids({today})) << zone;
            EXPECT_EQ(shownIds(JournalPeriod::Weekly, "", now),
                      Ids({monthEnd, tomorrow, today, lastNight, weekEdge}))
                << zone << ": seven rolling days from now, later dates included";
            EXPECT_EQ(shownIds(JournalPeriod::Monthly, "", now), Ids({monthEnd, tomorrow, today})) << zone;
            EXPECT_EQ(shownIds(JournalPeriod::All, "", now),
                      Ids({monthEnd, tomorrow, today, lastNight, weekEdge, beforeWeek, undated}))
                << zone << ": an unreadable date passes only \"all\", and comes last";
        });
    }
    reopen();
}

// Catches: figures taken over the window instead of every match, the kept whole-ledger figures
// drifting from the entries, an entry of another type counted as an expense, the net not
// income − expense.
TEST_F(Ledger, FiguresCoverEveryEntryShown) {
    const Instant now = nowInstant();
    for (int i = 0; i < 120; ++i) addEntry(now, TransactionType::INCOME, 1000, "VENTE", "Vente");
    addEntry(now, TransactionType::EXPENSE, 50000, "Loyer", "Loyer");
    addEntry(Instant{now.ms - 40 * DAY}, TransactionType::EXPENSE, 7000, "Transport", "Taxi");
    addEntry(now, "AUTRE", 999, "Autre", "Ni l'un ni l'autre");

    const auto all = run("ledger_journal", {{"period", "all"}, {"search", ""}, {"offset", 0}, {"limit", 50}});
    EXPECT_EQ(all["rows"].size(), 50u);
    EXPECT_EQ(all["more"], true);
    const auto allFigures = run("ledger_journal_figures", {{"period", "all"}, {"search", ""}});
    EXPECT_EQ(allFigures["matchCount"], 123);
    EXPECT_EQ(allFigures["income"], 120000);
    EXPECT_EQ(allFigures["expense"], 57000);
    EXPECT_EQ(allFigures["net"], 63000);

    const auto searched = run("ledger_journal_figures", {{"period", "all"}, {"search", "a"}});
    EXPECT_EQ(searched["matchCount"], 123) << "every entry holds an 'a'";
    EXPECT_EQ(searched["expense"], 57000);

    const auto today = run("ledger_journal_figures", {{"period", "daily"}, {"search", "loyer"}});
    EXPECT_EQ(today["matchCount"], 1);
    EXPECT_EQ(today["income"], 0);
    EXPECT_EQ(today["net"], -50000);
    EXPECT_EQ(run("ledger_journal", {{"period", "daily"}, {"search", "loyer"}})["rows"].size(), 1u);

    const auto lastRows = run("ledger_journal", {{"period", "all"}, {"search", ""}, {"offset", 120}, {"limit", 50}});
    ASSERT_EQ(lastRows["rows"].size(), 3u);
    EXPECT_EQ(lastRows["more"], false);
    EXPECT_EQ(lastRows["rows"][2]["description"], "Taxi") << "the oldest entry ends the journal";
}

// Catches: a refused entry written anyway, the description left empty instead of taking the
// category, untrimmed texts, an entry without the open session's id (or with a closed one's).
TEST_F(Ledger, ManualEntries) {
    struct Refused {
        nlohmann::json form;
        std::string message;
    };
    const Refused refused[] = {
        {{{"type", "DEPENSE"}, {"amount", 0}, {"category", "Transport"}}, "Veuillez saisir un montant valide."},
        {{{"type", "DEPENSE"}, {"amount", -20}, {"category", "Transport"}}, "Veuillez saisir un montant valide."},
        {{{"type", "DEPENSE"}, {"amount", 1500}, {"category", "  \u00a0"}}, "Veuillez saisir une catégorie."},
        {{{"type", "RECETTE"}, {"amount", 2e12}, {"category", "Apport"}},
         "Le montant dépasse la limite de la boutique (1.000.000.000.000 Ar au plus). Vérifiez la saisie."},
    };
    for (const auto& r : refused) EXPECT_EQ(refusal("add_ledger_entry", r.form), r.message) << r.form.dump();
    EXPECT_EQ(store().count("financialTransactions"), 0);

    const auto outside = run("add_ledger_entry", {{"type", "DEPENSE"}, {"amount", 1500.5}, {"category", " Transport "}});
    EXPECT_EQ(outside["category"], "Transport");
    EXPECT_EQ(outside["description"], "Transport");
    EXPECT_EQ(outside["shiftId"], 0);
    EXPECT_EQ(outside["amount"], 1500.5);

    const auto shift = run("open_shift", {{"openBalance", 0}});
    const auto inside = run("add_ledger_entry",
                            {{"type", "RECETTE"}, {"amount", 3000}, {"category", "Apport"}, {"description", " Capital "}});
    EXPECT_EQ(inside["description"], "Capital");
    EXPECT_EQ(inside["shiftId"], shift["id"]);
    EXPECT_EQ(run("ledger_journal_figures", {{"period", "daily"}, {"search", ""}})["matchCount"], 2);
}

// Catches: a deletion that reaches entries the journal does not show (hidden by the period or the
// search), that is not one transaction, or that touches the sale behind a sale's entry.
TEST_F(Ledger, DeletionTakesOnlyTheEntriesShown) {
    const Instant now = nowInstant();
    const auto saleId = store().transact([&](WriteTx& tx) {
        return tx.insert("sales", {{"date", now.ms}, {"totalAmount", 9000}, {"paymentMethod", "ESPECE"}});
    });
    const auto sale = addEntry(now, TransactionType::INCOME, 9000, "VENTE", "Vente #1");
    const auto taxi = addEntry(now, TransactionType::EXPENSE, 1500, "Transport", "Taxi");
    const auto old = addEntry(Instant{now.ms - 60 * DAY}, TransactionType::EXPENSE, 1500, "Transport", "Taxi");

    const auto daily = [](const char* search) { return nlohmann::json{{"period", "daily"}, {"search", search}}; };
    auto selection = daily("transport");
    selection["ids"] = {sale, taxi, old};
    EXPECT_EQ(run("ledger_selection", selection), nlohmann::json({taxi}));

    auto deletion = daily("");
    deletion["ids"] = {sale, old};
    announced_.clear();
    EXPECT_EQ(run("delete_ledger_entries", deletion)["deleted"], 1);
    EXPECT_EQ(announced_, std::vector<std::vector<std::string>>({{"financialTransactions"}}));
    EXPECT_FALSE(store().get("financialTransactions", sale));
    EXPECT_TRUE(store().get("financialTransactions", old)) << "an entry outside the period must stay";
    EXPECT_EQ((*store().get("sales", saleId))["totalAmount"], 9000);

    deletion["ids"] = {old};
    EXPECT_EQ(run("delete_ledger_entries", deletion)["deleted"], 0);
    EXPECT_EQ(store().count("financialTransactions"), 2);
}

// Catches: a period name other than the four accepted silently as one of them.
TEST_F(Ledger, UnknownPeriodIsRefused) {
    const auto outcome = app().invoke("ledger_journal", {{"period", "yearly"}, {"search", ""}});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.kind, ErrorKind::Argument);
}

}  // namespace
}  // namespace koralis::testing
