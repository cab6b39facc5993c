#pragma once
// Product families, their list headings and the keyword rule that maps a free category text to
// a family.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace koralis {

// In the order product forms offer them.
inline constexpr std::array<std::string_view, 8> CATEGORY_FAMILIES = {
    "Téléphones portables",       "Tablettes",        "Ordinateurs",
    "Accessoires pour téléphone", "Accessoires informatiques", "Périphériques informatiques",
    "Pièces détachées",           "Autres produits",
};

inline constexpr std::string_view DEFAULT_CATEGORY = CATEGORY_FAMILIES[0];

// Display order of grouped lists: computers come first.
inline constexpr std::array<std::string_view, 8> CATEGORY_HEADINGS = {
    "ORDINATEURS",        "TÉLÉPHONES PORTABLES",        "TABLETTES",
    "ACCESSOIRES POUR TÉLÉPHONE", "ACCESSOIRES INFORMATIQUES", "PÉRIPHÉRIQUES INFORMATIQUES",
    "PIÈCES DÉTACHÉES",   "AUTRES PRODUITS",
};

// One of CATEGORY_FAMILIES, or the trimmed text when no keyword matches; blank → DEFAULT_CATEGORY.
std::string categoryFamily(std::string_view text);

// One of CATEGORY_HEADINGS, or the trimmed text in upper case; absent or blank stands for
// DEFAULT_CATEGORY.
std::string categoryHeading(const std::optional<std::string>& category);

// Where a group of that heading stands in a grouped list: its place in CATEGORY_HEADINGS, or
// CATEGORY_HEADINGS.size() for every other heading (those follow in French order).
std::size_t categoryHeadingRank(std::string_view heading);

}  // namespace koralis
