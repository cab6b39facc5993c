#pragma once
// Units of sale. Stored values are "PIECE", "LOT", "ACCESSOIRE" and "autre"; with "autre" the
// product's free unit name (otherUnit) says what the unit is (a box, a pack ...).
#include <optional>
#include <string>
#include <string_view>

namespace koralis {

inline constexpr std::string_view UNIT_PIECE = "PIECE";
inline constexpr std::string_view UNIT_LOT = "LOT";
inline constexpr std::string_view UNIT_ACCESSORY = "ACCESSOIRE";
inline constexpr std::string_view UNIT_OTHER = "autre";

// Trimmed, inner runs of white space made one space.
std::string normalizeUnitText(std::string_view text);

// The label written after quantities: "pièce", "lot", "accessoire", or the free name.
std::string unitLabel(const std::optional<std::string>& unit, std::string_view otherUnit);

struct ResolvedUnit {
    std::string unit;
    std::optional<std::string> otherUnit;  // only with "autre" and a non-empty name
};
// What a product form stores: a free name equal to PIECE, LOT or ACCESSOIRE (ignoring case)
// becomes that unit; "pièce" with its accent stays a free name.
ResolvedUnit resolveUnit(std::string_view unit, std::string_view otherUnit);

}  // namespace koralis
