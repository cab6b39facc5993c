#pragma once
// The shop's staff list. It stands alone: no sale or cash session refers to a member.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/store/records.h"
#include "core/store/store.h"

namespace koralis {

// The staff roles in the order the form offers them; the first is the default.
inline constexpr std::string_view STAFF_ROLES[] = {
    "Gérant / Propriétaire",
    "Caissier / Caissière",
    "Gestionnaire de stock",
    "Vendeur / Vendeuse",
    "Comptable",
    "Livreur",
    "Autre",
};

// What the member form holds, as typed: the texts are trimmed here.
struct StaffFields {
    std::string firstName;
    std::string lastName;
    std::string poste;
    std::string cin;    // optional: left out of the record when empty
    std::string phone;  // optional: left out of the record when empty
    std::string address;
};

// Refuses (UserError, the form's own texts) a blank first or last name, then a blank address.
void checkStaffFields(const StaffFields& fields);

// Adds a member, created now.
Personnel addStaffMember(Store& store, const StaffFields& fields);

// Rewrites member `id` whole: an optional field left empty is removed, the creation date is
// kept (now when the member has none). A member deleted meanwhile is not brought back: nothing
// is written and nullopt is answered.
std::optional<nlohmann::json> updateStaffMember(Store& store, std::int64_t id,
                                                const StaffFields& fields);

void deleteStaffMember(Store& store, std::int64_t id);

// Every member, by last name in French order (accents sort beside their letters), then by id.
nlohmann::json staffByLastName(Store& store);

}  // namespace koralis
