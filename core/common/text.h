#pragma once
// Small text helpers shared by the rules and the documents. Texts are UTF-8 throughout.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace koralis {

// Trims white space at both ends, the same white space as the page's trim(): ASCII white space,
// the no-break and typographic spaces, the byte-order mark.
std::string trimText(std::string_view text);

// The trimmed text, or nothing when only white space is left: how an optional field of a form is
// stored (absent rather than empty).
std::optional<std::string> presentText(std::string_view text);

// Trims, then makes every inner run of that white space one space (the page's
// trim().replace(/\s+/g, " ")).
std::string collapseSpaces(std::string_view text);

// Unicode's full case mapping in the root locale, exactly the page's toLowerCase() and
// toUpperCase(): every script ("10Ω" ↔ "10ω", "Ÿ" ↔ "ÿ"), final sigma ("ΟΔΟΣ" → "οδος") and
// the letters that grow ("ß" → "SS"). Every comparison, search and heading of names goes through
// these two, so that the core and the page agree on what is "the same name". A broken UTF-8
// sequence becomes U+FFFD, as the page decodes it, and the character after it is kept.
std::string lowerText(std::string_view text);
std::string upperText(std::string_view text);

bool containsText(std::string_view haystack, std::string_view needle);

// The pieces that are present and not empty, joined by `separator`: brand and model as
// "Apple / A2894", or only the one there is.
std::string joinPresent(std::initializer_list<std::optional<std::string_view>> pieces,
                        std::string_view separator);

// A number written as the page writes it with String(n): 1500000, 0.5, -3, 1e+21.
std::string plainNumberText(double value);

}  // namespace koralis
