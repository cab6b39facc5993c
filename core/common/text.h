#pragma once
// Small text helpers shared by the rules and the documents. Texts are UTF-8 throughout.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace koralis {

// Trims white space at both ends (ASCII white space and the no-break space, as a field would).
std::string trimText(std::string_view text);

// Lower-cases ASCII and the accented Latin letters of French (À-Þ, Œ, Ÿ ...); other characters
// are kept as they are. Enough for the case-insensitive comparisons and searches of the shop.
std::string lowerText(std::string_view text);

// Upper-cases the same set of letters (é → É, œ → Œ).
std::string upperText(std::string_view text);

bool containsText(std::string_view haystack, std::string_view needle);

// The pieces that are present and not empty, joined by `separator`: brand and model as
// "Apple / A2894", or only the one there is.
std::string joinPresent(std::initializer_list<std::optional<std::string_view>> pieces,
                        std::string_view separator);

// A number written as the page writes it with String(n): 1500000, 0.5, -3, 1e+21.
std::string plainNumberText(double value);

}  // namespace koralis
