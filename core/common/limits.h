#pragma once
// The largest figures the shop accepts, in one place for every rule that takes or computes them.
//
// Quantities and amounts are doubles, as the page's numbers are. A double holds every whole
// number exactly only up to 2^53 (about 9.007e15): past that, adding a small quantity to a large
// stock changes nothing, sums drift, and at 1.8e308 a sum becomes Infinity, which the file cannot
// keep. The limits sit far below, high enough for any real shop and low enough that the smallest
// steps still add up exactly:
// - a quantity or a stock of up to one billion units, in steps of 0.000001 (the smallest
//   quantity a field takes): 1e9 × 1e6 = 1e15 < 2^53;
// - an amount of up to one thousand billion ariary (about two hundred million euros), in steps
//   of a thousandth of an ariary: 1e12 × 1e3 = 1e15 < 2^53.
// Every typed figure is checked before it is used, and every computed stock or total before it
// is written, so a stored figure never leaves these bounds.
#include <string_view>

namespace koralis {

struct ShopLimit {
    double max;              // the largest magnitude accepted
    std::string_view unit;   // written after the figure in the message ("" or " Ar")
};

inline constexpr ShopLimit QUANTITY_LIMIT{1e9, ""};
inline constexpr ShopLimit AMOUNT_LIMIT{1e12, " Ar"};

// 2^53 − 1, the page's Number.MAX_SAFE_INTEGER: the largest whole number that a double, and so
// the page, holds exactly. Ids, limits and counts that cross as JSON numbers stay within it.
inline constexpr double MAX_SAFE_INTEGER = 9007199254740991.0;

// Refuses (UserError, in French) a value that is not a number or whose magnitude passes the
// limit; `what` names the figure, article included ("La quantité saisie", "Le prix d'achat").
void checkWithinLimit(double value, const ShopLimit& limit, std::string_view what);

// Whether `value` is a whole number within ±MAX_SAFE_INTEGER, so that it converts to an integer
// without overflow.
bool isSafeInteger(double value);

}  // namespace koralis
