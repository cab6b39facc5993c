/*
 * Builds the default characteristic rows offered for a category and decides which rows count. The
 * category is lower-cased once and tested against keyword groups in a fixed order. The first group
 * that matches picks the labels, and rows turns them into rows with empty values.
 */
#include "core/sheets/characteristics.h"

#include <initializer_list>

#include "core/common/text.h"

namespace koralis {
namespace {

std::vector<Characteristic> rows(std::initializer_list<const char*> labels) {
    std::vector<Characteristic> template_;
    for (const char* label : labels) template_.push_back({label, ""});
    return template_;
}

// Matches substrings, not whole words, so "pc" is also found inside any longer word containing
// those letters.
bool holdsAny(std::string_view text, std::initializer_list<std::string_view> words) {
    for (const auto word : words) {
        if (text.find(word) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

bool isFilled(const Characteristic& row) { return !trimText(row.label).empty() || !trimText(row.value).empty(); }

std::vector<Characteristic> characteristicTemplate(std::string_view category) {
    const std::string text = lowerText(category);
    // A "portable" that is no phone is a laptop.
    const bool laptop = holdsAny(text, {"portable"}) && !holdsAny(text, {"téléphone", "telephone"});
    // Order decides: "Ordinateur et tablette" gets the computer rows because this test runs before
    // the tablet one.
    if (laptop || holdsAny(text, {"ordinateur", "bureau", "pc"})) {
        return rows({"Processeur", "Mémoire RAM", "Stockage", "Carte graphique", "Écran", "Système",
                     "Accessoires inclus", "Garantie"});
    }
    if (holdsAny(text, {"tablette"})) {
        return rows({"Écran", "RAM", "Stockage", "Appareil photo", "Batterie", "Connectivité", "Accessoires inclus",
                     "Garantie"});
    }
    if (holdsAny(text, {"accessoire"})) {
        return rows({"Compatibilité", "Matière / qualité", "Couleur", "Fonctions", "État", "Garantie"});
    }
    // Any category matching no keyword gets these rows, the blank category included.
    return rows({"Écran", "RAM", "Stockage", "Caméra", "Batterie", "Réseau / SIM", "Accessoires inclus", "Garantie"});
}

}  // namespace koralis
