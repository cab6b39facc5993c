/*
 * Validates contact form fields and writes contacts inside store transactions: addContact inserts
 * a record with a zero balance, updateContact rewrites a stored contact while carrying over the
 * balance it holds at write time, and deleteContact removes one record by id. Add and update both
 * check the fields first, so bad input throws before any transaction opens.
 */
#include "core/money/contacts.h"

#include "core/api/errors.h"

namespace koralis {

namespace {

Contact contactRecord(const ContactFields& fields, double balance) {
    Contact contact;
    contact.name = fields.name;
    contact.type = fields.type;
    contact.phone = fields.phone;
    contact.address = fields.address;
    contact.balance = balance;
    return contact;
}

}  // namespace

void checkContactFields(const ContactFields& fields) {
    // Only an empty name is refused; a name made of spaces passes.
    if (fields.name.empty()) throw UserError("Le nom du contact est obligatoire.");
    if (fields.type != ContactType::CUSTOMER && fields.type != ContactType::SUPPLIER) {
        throw ArgumentError("contact type must be \"CLIENT\" or \"FOURNISSEUR\", not \"" +
                            fields.type + "\"");
    }
}

Contact addContact(Store& store, const ContactFields& fields) {
    checkContactFields(fields);
    Contact contact = contactRecord(fields, 0);
    // The id assigned by the insert is set on the returned copy.
    contact.id = store.transact([&](WriteTx& tx) { return tx.insert(contact); });
    return contact;
}

std::optional<Contact> updateContact(Store& store, std::int64_t id, const ContactFields& fields) {
    checkContactFields(fields);
    return store.transact([&](WriteTx& tx) -> std::optional<Contact> {
        // Read inside the transaction, so a settlement committed since the form opened stays.
        const auto stored = tx.store().get<Contact>(id);
        // A missing contact ends the transaction without writing, so a contact deleted meanwhile
        // is not recreated.
        if (!stored) return std::nullopt;
        Contact contact = contactRecord(fields, stored->balance);
        contact.id = id;
        // put replaces the whole record, so a phone or address the user emptied is emptied.
        tx.put(contact);
        return contact;
    });
}

void deleteContact(Store& store, std::int64_t id) {
    store.transact([&](WriteTx& tx) { tx.remove(Contact::TABLE, id); });
}

}  // namespace koralis
