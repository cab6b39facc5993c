#include "core/common/categories.h"

#include <algorithm>

#include "core/common/text.h"

namespace koralis {
namespace {

bool containsAny(const std::string& text, std::initializer_list<std::string_view> words) {
    for (auto word : words) {
        if (containsText(text, word)) return true;
    }
    return false;
}

// The family index of the first matching rule, or nullopt when none matches. Every test is a
// substring test on the lower-cased text, so "pc" also matches inside a longer word.
std::optional<std::size_t> familyIndex(const std::string& trimmed) {
    const std::string lower = lowerText(trimmed);
    const bool accessory = containsText(lower, "accessoire");
    if (accessory && containsAny(lower, {"téléphone", "telephone", "tablette"})) return 3;
    if (accessory && containsAny(lower, {"informatique", "ordinateur", "pc"})) return 4;
    if (containsAny(lower, {"pc", "ordinateur"})) return 2;
    if (containsAny(lower, {"téléphone", "telephone", "smartphone", "iphone"})) return 0;
    if (containsText(lower, "tablette")) return 1;
    if (containsAny(lower, {"périphérique", "peripherique"})) return 5;
    if (containsAny(lower, {"pièce", "piece"})) return 6;
    if (lower == "autre" || lower == "autres") return 7;
    return std::nullopt;
}

// Headings in family order, so that the family index also picks the heading.
constexpr std::array<std::string_view, 8> HEADING_OF_FAMILY = {
    "TÉLÉPHONES PORTABLES",       "TABLETTES",        "ORDINATEURS",
    "ACCESSOIRES POUR TÉLÉPHONE", "ACCESSOIRES INFORMATIQUES", "PÉRIPHÉRIQUES INFORMATIQUES",
    "PIÈCES DÉTACHÉES",           "AUTRES PRODUITS",
};

}  // namespace

std::string categoryFamily(std::string_view text) {
    const std::string trimmed = trimText(text);
    if (trimmed.empty()) return std::string(DEFAULT_CATEGORY);
    if (const auto index = familyIndex(trimmed)) return std::string(CATEGORY_FAMILIES[*index]);
    return trimmed;
}

std::string categoryHeading(const std::optional<std::string>& category) {
    std::string trimmed = trimText(category.value_or(""));
    if (trimmed.empty()) trimmed = std::string(DEFAULT_CATEGORY);
    if (const auto index = familyIndex(trimmed)) return std::string(HEADING_OF_FAMILY[*index]);
    return upperText(trimmed);
}

std::size_t categoryHeadingRank(std::string_view heading) {
    const auto known = std::find(CATEGORY_HEADINGS.begin(), CATEGORY_HEADINGS.end(), heading);
    return static_cast<std::size_t>(known - CATEGORY_HEADINGS.begin());
}

}  // namespace koralis
