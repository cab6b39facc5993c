#pragma once
// The accounting screen's journal: the ledger entries of a period that the journal search finds,
// newest first (equal dates: the later entry first). The ledger grows with every sale paid now, so
// the screen gets the rows in view, and apart from them the number of matches and the three
// figures over every match, all computed in SQL over the ledger's search table: a keystroke is
// answered by the rows alone, read in the journal's order until the window is full. The journal document and the deletions take
// the same filter, so that they act on exactly the entries the screen shows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/common/dates.h"
#include "core/store/list_query.h"
#include "core/store/store.h"

namespace koralis {

// "daily": the local day of now; "weekly": from the same local time seven days ago on (a rolling
// window; later dates pass too); "monthly": the local month of now; "all": every entry, those
// whose date is unreadable included (the only period that shows them).
enum class JournalPeriod { Daily, Weekly, Monthly, All };

// The period of its stored name ("daily" …); nullopt for any other text.
std::optional<JournalPeriod> journalPeriodNamed(std::string_view name);
// "Jour", "Semaine", "Mois", "Tout": the period as the screen's buttons and the document name it.
std::string_view journalPeriodLabel(JournalPeriod period);

struct JournalFilter {
    JournalPeriod period = JournalPeriod::Daily;
    // As typed: trimmed and lower-cased here, then found in the date (as shown and as its UTC day
    // YYYY-MM-DD), description, category, stored type ("RECETTE", "DEPENSE") and amount (plain
    // digits and money text) of each entry. Empty finds every entry of the period.
    std::string search;
    Instant now;  // the moment the periods are taken from
};

struct JournalFigures {
    std::int64_t matchCount = 0;
    double income = 0;   // Σ amount of the "RECETTE" entries shown
    double expense = 0;  // Σ amount of the "DEPENSE" entries shown
    double net() const { return income - expense; }
};

struct JournalPage {
    nlohmann::json rows = nlohmann::json::array();  // the ledger entries in the window
    bool more = false;                              // matches follow the window
};

JournalPage journalPage(Store& store, const JournalFilter& filter, ListWindow window);
JournalFigures journalFigures(Store& store, const JournalFilter& filter);

// Of `ids`, those the journal shows for `filter`, in journal order: what a deletion acts on. With
// no ids given (nullopt), every entry the journal shows: what "tick all" ticks.
std::vector<std::int64_t> journalSelection(Store& store, const JournalFilter& filter,
                                           const std::optional<std::vector<std::int64_t>>& ids);

// Every entry the journal shows, in its order, with what the journal document prints of it.
struct JournalLine {
    std::optional<Instant> date;
    std::string type;
    double amount = 0;
    std::string category;
    std::string description;
};
// The first `limit` of them (negative: all).
std::vector<JournalLine> journalLines(Store& store, const JournalFilter& filter, std::int64_t limit = -1);

nlohmann::json toJson(const JournalPage& page);
nlohmann::json toJson(const JournalFigures& figures);

}  // namespace koralis
