#pragma once
// The shop's directory of customers and suppliers.
//
// A contact's balance is only moved by sales and debts; this file creates contacts at 0 and
// never writes it on an edit. The form does not hold the balance: a settlement made from the
// overdue banner while the form was open must not be undone by saving the form.
#include <cstdint>
#include <optional>
#include <string>

#include "core/store/records.h"
#include "core/store/store.h"

namespace koralis {

// What the contact form holds. Texts are kept exactly as typed: a name of spaces is a name.
struct ContactFields {
    std::string name;
    std::string type;  // ContactType::CUSTOMER or ContactType::SUPPLIER
    std::optional<std::string> phone;
    std::optional<std::string> address;
};

// Refuses an empty name (UserError) and an unknown type (ArgumentError).
void checkContactFields(const ContactFields& fields);

// Adds a contact with a balance of 0.
Contact addContact(Store& store, const ContactFields& fields);

// Rewrites the form's four fields of contact `id`, keeping the balance stored when the write
// happens. A contact deleted meanwhile is not brought back: nothing is written and nullopt is
// answered.
std::optional<Contact> updateContact(Store& store, std::int64_t id, const ContactFields& fields);

// Removes the contact alone: its debts and sales keep pointing at the old id, and the screens
// that show them name it "Inconnu".
void deleteContact(Store& store, std::int64_t id);

}  // namespace koralis
