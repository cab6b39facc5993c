// The configuration screen's and the staff screen's commands. Backups go through files and
// downloads, so their commands belong to the host (host/files, host/server).
//
//   read_config {}                                   → the shop's configuration, or null
//   save_config {shopName, shopPhone, shopAddress, shopNIF, shopSTAT, tvaPercentage?, logo}
//                                                    → the record stored
//   reset_everything {}                              → null: every table empty, every id
//                                                      sequence back at 1
//   list_personnel {}                                → every member, by last name
//   add_personnel {firstName, lastName, poste, cin?, phone?, address}
//                                                    → the new member
//   update_personnel {id, firstName, lastName, poste, cin?, phone?, address}
//                                                    → the member, or null when it was deleted
//                                                      meanwhile (nothing written)
//   delete_personnel {id}                            → null
#include "core/admin/full_reset.h"
#include "core/admin/shop_config.h"
#include "core/admin/staff.h"
#include "core/api/application.h"
#include "core/api/register_commands.h"

namespace koralis {
namespace {

ShopConfigFields configFields(const Args& args) {
    ShopConfigFields fields;
    fields.shopName = args.text("shopName");
    fields.shopPhone = args.text("shopPhone");
    fields.shopAddress = args.text("shopAddress");
    fields.shopNIF = args.text("shopNIF");
    fields.shopSTAT = args.text("shopSTAT");
    if (args.has("tvaPercentage")) fields.tvaPercentage = args.number("tvaPercentage");
    fields.logo = args.text("logo");
    return fields;
}

StaffFields staffFields(const Args& args) {
    StaffFields fields;
    fields.firstName = args.text("firstName");
    fields.lastName = args.text("lastName");
    fields.poste = args.text("poste");
    if (args.has("cin")) fields.cin = args.text("cin");
    if (args.has("phone")) fields.phone = args.text("phone");
    fields.address = args.text("address");
    return fields;
}

std::vector<ArgSpec> staffArgs(bool withId) {
    std::vector<ArgSpec> specs;
    if (withId) specs.push_back({"id", ArgType::Integer});
    for (const char* name : {"firstName", "lastName", "poste"})
        specs.push_back({name, ArgType::String});
    specs.push_back({"cin", ArgType::String, false});
    specs.push_back({"phone", ArgType::String, false});
    specs.push_back({"address", ArgType::String});
    return specs;
}

}  // namespace

void registerAdminCommands(CommandTable& table, Application& app) {
    table.add("read_config", {}, [&app](const Args&) -> nlohmann::json {
        const auto config = readShopConfig(app.store());
        return config ? toJson(*config) : nlohmann::json(nullptr);
    });
    table.add("save_config",
              {{"shopName", ArgType::String},
               {"shopPhone", ArgType::String},
               {"shopAddress", ArgType::String},
               {"shopNIF", ArgType::String},
               {"shopSTAT", ArgType::String},
               {"tvaPercentage", ArgType::Number, false},
               {"logo", ArgType::String}},
              [&app](const Args& args) {
                  return toJson(saveShopConfig(app.store(), configFields(args)));
              });
    table.add("reset_everything", {}, [&app](const Args&) {
        resetEverything(app.store());
        return nlohmann::json(nullptr);
    });

    table.add("list_personnel", {}, [&app](const Args&) { return staffByLastName(app.store()); });
    table.add("add_personnel", staffArgs(false), [&app](const Args& args) {
        return toJson(addStaffMember(app.store(), staffFields(args)));
    });
    table.add("update_personnel", staffArgs(true), [&app](const Args& args) -> nlohmann::json {
        auto member = updateStaffMember(app.store(), args.integer("id"), staffFields(args));
        return member ? *member : nlohmann::json(nullptr);
    });
    table.add("delete_personnel", {{"id", ArgType::Integer}}, [&app](const Args& args) {
        deleteStaffMember(app.store(), args.integer("id"));
        return nlohmann::json(nullptr);
    });
}

}  // namespace koralis
