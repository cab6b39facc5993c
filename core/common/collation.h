#pragma once
// French order, as the page's `localeCompare(…, "fr")` gives it: the shop's lists that the owner
// reads alphabetically (products by name, categories, staff by last name, free unit names).
//
// One ICU collator for French serves the whole core; the store registers the same comparisons
// in SQLite as the collations FRENCH and FRENCH_BASE, so that ordering and windowing happen in
// the query.
#include <string>
#include <string_view>

namespace koralis {

// Negative, zero or positive as `a` sorts before, with or after `b` (accents and case count,
// after the letters themselves: "eleve" < "élève" < "Élève" < "elfe").
int frenchCompare(std::string_view a, std::string_view b);

// The same order at base strength: case and accents are ignored ("Boîte" equals "boite").
int frenchBaseCompare(std::string_view a, std::string_view b);

// A key whose byte order is frenchCompare's order: stored beside a name, it lets an ordinary
// index keep a list in French order without calling the collator for every comparison.
std::string frenchSortKey(std::string_view text);

// The collator's own version (its rules and Unicode data): keys stored under another version
// must be made again.
std::string frenchCollationVersion();

}  // namespace koralis
