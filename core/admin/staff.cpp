/*
 * Adds, updates, deletes and lists staff members. checkStaffFields validates the form fields, and
 * staffRecord turns them into a Personnel record, trimming the names and address and passing the
 * card number and phone through presentText. Each write runs in its own store transaction, and the
 * listing sorts members by last name with French collation.
 */
#include "core/admin/staff.h"

#include <algorithm>

#include "core/api/errors.h"
#include "core/common/collation.h"
#include "core/common/text.h"

namespace koralis {
namespace {

Personnel staffRecord(const StaffFields& fields) {
    Personnel member;
    member.firstName = trimText(fields.firstName);
    member.lastName = trimText(fields.lastName);
    member.poste = fields.poste;
    member.cin = presentText(fields.cin);
    member.phone = presentText(fields.phone);
    member.address = trimText(fields.address);
    return member;
}

std::string lastNameOf(const nlohmann::json& member) {
    const auto it = member.find("lastName");
    // A missing or non-text lastName reads as the empty text instead of throwing.
    return it != member.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void checkStaffFields(const StaffFields& fields) {
    // Only the trimmed values are checked, so a name made of spaces alone is refused; the post is
    // not checked.
    if (trimText(fields.firstName).empty() || trimText(fields.lastName).empty()) {
        throw UserError("Le prénom et le nom sont obligatoires.");
    }
    if (trimText(fields.address).empty()) throw UserError("L'adresse est obligatoire.");
}

Personnel addStaffMember(Store& store, const StaffFields& fields) {
    checkStaffFields(fields);
    Personnel member = staffRecord(fields);
    member.createdAt = nowInstant();
    member.id = store.transact([&](WriteTx& tx) { return tx.insert(member); });
    return member;
}

std::optional<nlohmann::json> updateStaffMember(Store& store, std::int64_t id,
                                                const StaffFields& fields) {
    checkStaffFields(fields);
    return store.transact([&](WriteTx& tx) -> std::optional<nlohmann::json> {
        const auto stored = tx.store().get(Personnel::TABLE, id);
        // An unknown id gives nullopt without writing anything.
        if (!stored) return std::nullopt;
        Personnel member = staffRecord(fields);
        member.id = id;
        // nowInstant is only a fill-in here; the stored createdAt replaces it whenever the stored
        // record has one.
        member.createdAt = nowInstant();
        nlohmann::json record = toJson(member);
        // The creation date stays as it is stored, even one a restore kept as a plain text.
        if (const auto created = stored->find("createdAt"); created != stored->end())
            record["createdAt"] = *created;
        // put replaces the whole record, so a card number or phone the user emptied is removed.
        tx.put(Personnel::TABLE, record);
        return record;
    });
}

void deleteStaffMember(Store& store, std::int64_t id) {
    store.transact([&](WriteTx& tx) { tx.remove(Personnel::TABLE, id); });
}

nlohmann::json staffByLastName(Store& store) {
    nlohmann::json members = store.read(ReadQuery{.table = std::string(Personnel::TABLE)});
    // stable_sort keeps the store's read order among members with equal last names.
    std::stable_sort(members.begin(), members.end(),
                     [](const nlohmann::json& a, const nlohmann::json& b) {
                         return frenchCompare(lastNameOf(a), lastNameOf(b)) < 0;
                     });
    return members;
}

}  // namespace koralis
