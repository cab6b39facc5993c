// The configuration, the full reset and the staff list, driven through their commands.
#include <gtest/gtest.h>

#include "core/api/tests/app_test.h"

namespace koralis::testing {
namespace {

using nlohmann::json;

json shopForm(json changes = json::object()) {
    json form = {{"shopName", "ZUZORIZ KORALIS"},
                 {"shopPhone", "+261 34 00 000 00"},
                 {"shopAddress", "Rue 123, Anosibe"},
                 {"shopNIF", ""},
                 {"shopSTAT", ""},
                 {"logo", ""}};
    form.update(changes);
    return form;
}

class AdminShop : public AppTest {};

// Catches: an empty VAT stored as 0 (or 0 dropped), a second save adding a second record, or
// the save not read back whole.
TEST_F(AdminShop, TheConfigurationIsOneRecordWrittenWhole) {
    EXPECT_EQ(run("read_config"), json(nullptr));
    const json first = run("save_config", shopForm({{"tvaPercentage", 0}, {"shopNIF", "NIF-1"}}));
    EXPECT_EQ(first["tvaPercentage"], 0);
    const json second = run("save_config", shopForm({{"logo", "data:image/png;base64,AAAA"}}));
    EXPECT_EQ(second["id"], first["id"]);
    EXPECT_EQ(store().count("config"), 1);
    const json stored = run("read_config");
    EXPECT_EQ(stored, second);
    EXPECT_FALSE(stored.contains("tvaPercentage"));
    EXPECT_EQ(stored["shopNIF"], "");
    EXPECT_EQ(stored["currency"], "Ar");
    EXPECT_EQ(stored["logo"], "data:image/png;base64,AAAA");
    EXPECT_EQ(run("save_config", shopForm({{"tvaPercentage", 20.5}}))["tvaPercentage"], 20.5);
}

// Catches: a configuration saved without what every invoice prints.
TEST_F(AdminShop, TheConfigurationNeedsNameTelephoneAndAddress) {
    for (const char* field : {"shopName", "shopPhone", "shopAddress"}) {
        EXPECT_EQ(refusal("save_config", shopForm({{field, ""}})),
                  "Le nom du magasin, le téléphone et l'adresse sont obligatoires.");
    }
    EXPECT_EQ(store().count("config"), 0);
}

// Catches: a reset that leaves a record or a sequence behind (the next sale would not be n° 1).
TEST_F(AdminShop, AfterTheResetEveryTableIsEmptyAndEveryIdStartsAtOne) {
    store().transact([](WriteTx& tx) {
        for (const auto& table : allTables()) {
            for (int i = 0; i < 3; ++i) tx.insert(table.name, json::object());
        }
    });
    run("reset_everything");
    EXPECT_EQ(announced_.back().size(), 12u);
    for (const auto& table : allTables()) {
        EXPECT_EQ(store().count(table.name), 0) << table.name;
        const auto id =
            store().transact([&](WriteTx& tx) { return tx.insert(table.name, json::object()); });
        EXPECT_EQ(id, 1) << table.name;
    }
}

// Catches: a failed erase reported as success, or reported without the text the page shows.
TEST_F(AdminShop, AFailedResetIsRefusedAndChangesNothing) {
    store().transact([](WriteTx& tx) { tx.insert("personnel", {{"firstName", "Hery"}}); });
    store().db().exec(
        "CREATE TEMP TRIGGER locked BEFORE DELETE ON personnel BEGIN SELECT RAISE(ABORT, "
        "'locked'); END");
    EXPECT_EQ(refusal("reset_everything", json::object()),
              "Impossible de supprimer la base locale.");
    EXPECT_EQ(store().count("personnel"), 1);
}

json member(json changes = json::object()) {
    json fields = {{"firstName", "Hery"},
                   {"lastName", "Rakoto"},
                   {"poste", "Comptable"},
                   {"address", "Anosibe"}};
    fields.update(changes);
    return fields;
}

// Catches: spaces kept around what the form sends, an emptied phone kept, or the creation date
// moved by an edit.
TEST_F(AdminShop, StaffMembersAreStoredTrimmedAndEditedWhole) {
    const json added = run("add_personnel", member({{"firstName", "  Hery "},
                                                    {"lastName", " Rakoto"},
                                                    {"address", " Anosibe  "},
                                                    {"cin", " 101 "},
                                                    {"phone", " 034 "}}));
    EXPECT_EQ(added["firstName"], "Hery");
    EXPECT_EQ(added["lastName"], "Rakoto");
    EXPECT_EQ(added["address"], "Anosibe");
    EXPECT_EQ(added["cin"], "101");
    EXPECT_EQ(added["phone"], "034");
    const auto id = added["id"].get<std::int64_t>();
    const json stored = *store().get("personnel", id);

    const json edited =
        run("update_personnel",
            member({{"id", id}, {"phone", "   "}, {"cin", "101"}, {"poste", "Livreur"}}));
    EXPECT_FALSE(edited.contains("phone"));
    const json after = *store().get("personnel", id);
    EXPECT_FALSE(after.contains("phone"));
    EXPECT_EQ(after["poste"], "Livreur");
    EXPECT_EQ(after["createdAt"], stored["createdAt"]);

    run("delete_personnel", {{"id", id}});
    EXPECT_EQ(run("update_personnel", member({{"id", id}})), json(nullptr));
    EXPECT_EQ(store().count("personnel"), 0);
}

// Catches: a member saved without the names or address the form requires.
TEST_F(AdminShop, StaffMembersNeedNamesAndAnAddress) {
    struct Case {
        json changes;
        const char* refusal;
    };
    const Case cases[] = {
        {{{"firstName", "  "}}, "Le prénom et le nom sont obligatoires."},
        {{{"lastName", ""}}, "Le prénom et le nom sont obligatoires."},
        {{{"address", " "}, {"firstName", ""}}, "Le prénom et le nom sont obligatoires."},
        {{{"address", " "}}, "L'adresse est obligatoire."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal("add_personnel", member(c.changes)), c.refusal) << c.changes;
    EXPECT_EQ(store().count("personnel"), 0);
}

// Catches: accented last names sorted after Z, as a byte comparison does.
TEST_F(AdminShop, TheStaffListIsInFrenchOrderOfLastNames) {
    for (const char* lastName : {"Zafy", "Étienne", "eddy", "Abel", "Ebo", "Étienne"}) {
        run("add_personnel", member({{"lastName", lastName}}));
    }
    std::vector<std::string> names;
    std::vector<std::int64_t> ids;
    for (const auto& m : run("list_personnel")) {
        names.push_back(m["lastName"]);
        ids.push_back(m["id"]);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Abel", "Ebo", "eddy", "Étienne", "Étienne", "Zafy"}));
    EXPECT_LT(ids[3], ids[4]);  // equal names keep their order of entry
}

}  // namespace
}  // namespace koralis::testing
