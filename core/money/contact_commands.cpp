// The Contacts screen's commands.
//
//   contacts_list {search?, type?, offset?, limit?}       → {rows: [contact], matchCount}: the
//                                                           cards in view (type "CLIENT" or
//                                                           "FOURNISSEUR"; absent for all)
//   add_contact {name, type, phone?, address?}            → the new contact
//   update_contact {id, name, type, phone?, address?}     → the contact with its stored balance,
//                                                           or null when it was deleted meanwhile
//                                                           (nothing written)
//   delete_contact {id}                                   → null
#include "core/api/application.h"
#include "core/api/list_args.h"
#include "core/money/contact_list.h"
#include "core/money/contacts.h"
#include "core/money/money_commands.h"

namespace koralis {

namespace {

ContactFields contactFields(const Args& args) {
    ContactFields fields;
    fields.name = args.text("name");
    fields.type = args.text("type");
    if (args.has("phone")) fields.phone = args.text("phone");
    if (args.has("address")) fields.address = args.text("address");
    return fields;
}

}  // namespace

void registerContactCommands(CommandTable& table, Application& app) {
    table.add("contacts_list", withListWindow({{"search", ArgType::String, false}, {"type", ArgType::String, false}}),
              [&app](const Args& args) {
                  const auto type = args.has("type") ? std::optional(args.text("type")) : std::nullopt;
                  return toJson(contactList(app.store(), args.text("search"), type, listWindow(args)));
              });

    table.add("add_contact",
              {{"name", ArgType::String},
               {"type", ArgType::String},
               {"phone", ArgType::String, false},
               {"address", ArgType::String, false}},
              [&app](const Args& args) { return toJson(addContact(app.store(), contactFields(args))); });

    table.add("update_contact",
              {{"id", ArgType::Integer},
               {"name", ArgType::String},
               {"type", ArgType::String},
               {"phone", ArgType::String, false},
               {"address", ArgType::String, false}},
              [&app](const Args& args) -> nlohmann::json {
                  auto contact = updateContact(app.store(), args.integer("id"), contactFields(args));
                  return contact ? toJson(*contact) : nlohmann::json(nullptr);
              });

    table.add("delete_contact", {{"id", ArgType::Integer}}, [&app](const Args& args) {
        deleteContact(app.store(), args.integer("id"));
        return nlohmann::json(nullptr);
    });
}

}  // namespace koralis
