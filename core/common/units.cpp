/*
 * Turns a stored unit into the label written after quantities, and turns a form's unit and free
 * name into what is stored. Free names are normalized with collapseSpaces and compared through
 * lowerText.
 */
#include "core/common/units.h"

#include "core/common/text.h"

namespace koralis {

std::string normalizeUnitText(std::string_view text) { return collapseSpaces(text); }

std::string unitLabel(const std::optional<std::string>& unit, std::string_view otherUnit) {
    // A product with no unit is labelled as a piece.
    if (!unit) return "pièce";
    if (*unit == UNIT_OTHER) return otherUnit.empty() ? "autre" : std::string(otherUnit);
    if (*unit == UNIT_PIECE) return "pièce";
    if (*unit == UNIT_LOT) return "lot";
    if (*unit == UNIT_ACCESSORY) return "accessoire";
    // An unknown stored value is shown as it is.
    return *unit;
}

ResolvedUnit resolveUnit(std::string_view unit, std::string_view otherUnit) {
    if (unit != UNIT_OTHER) return {std::string(unit), std::nullopt};
    const std::string name = normalizeUnitText(otherUnit);
    const std::string lower = lowerText(name);
    // The free name is lowered and compared with each fixed unit lowered, so " Lot " becomes LOT.
    for (auto fixed : {UNIT_PIECE, UNIT_LOT, UNIT_ACCESSORY}) {
        if (lower == lowerText(fixed)) return {std::string(fixed), std::nullopt};
    }
    // A name that is empty after trimming keeps "autre" with no free name.
    if (name.empty()) return {std::string(UNIT_OTHER), std::nullopt};
    return {std::string(UNIT_OTHER), name};
}

}  // namespace koralis
