// The contacts screen's cards: which contacts the filter bar lets through, and the window.
#include "core/money/tests/money_fixture.h"

namespace koralis::testing {
namespace {

class ContactList : public MoneyTest {
protected:
    std::vector<std::string> shown(const std::string& search, const char* type) {
        nlohmann::json args{{"search", search}};
        if (type) args["type"] = type;
        const auto list = run("contacts_list", args);
        std::vector<std::string> names;
        for (const auto& contact : list["rows"]) names.push_back(contact["name"]);
        EXPECT_EQ(list["matchCount"], names.size());
        return names;
    }
};

struct FilterCase {
    const char* search;
    const char* type;  // nullptr for "Tous"
    std::vector<std::string> shown;
    const char* fault;
};

// Catches: the search trimmed, accents folded, case kept, the type ignored, or the order not the
// order of creation.
TEST_F(ContactList, FilterBar) {
    for (const auto& [name, type] : {std::pair{"Rakoto Jean", "CLIENT"}, std::pair{"Samsung", "FOURNISSEUR"},
                                     std::pair{"Hélène", "CLIENT"}, std::pair{"Jean Rakoto", "CLIENT"}}) {
        run("add_contact", {{"name", name}, {"type", type}});
    }
    const FilterCase cases[] = {
        {"", nullptr, {"Rakoto Jean", "Samsung", "Hélène", "Jean Rakoto"}, "an empty search filtering"},
        {"rakoto", nullptr, {"Rakoto Jean", "Jean Rakoto"}, "case kept"},
        {"JEAN", "CLIENT", {"Rakoto Jean", "Jean Rakoto"}, "case kept with a type"},
        {"rakoto", "FOURNISSEUR", {}, "the type ignored"},
        {"sam", "FOURNISSEUR", {"Samsung"}, "a supplier missed"},
        {"", "CLIENT", {"Rakoto Jean", "Hélène", "Jean Rakoto"}, "customers filtered wrongly"},
        {"helene", nullptr, {}, "accents folded"},
        {"HÉLÈNE", nullptr, {"Hélène"}, "accented capitals not case-folded"},
        {" rakoto", nullptr, {"Jean Rakoto"}, "a leading blank trimmed"},
        {"rakoto ", nullptr, {"Rakoto Jean"}, "a trailing blank trimmed"},
        {"n r", nullptr, {"Jean Rakoto"}, "two letters and a blank not found"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.search, c.type), c.shown) << "\"" << c.search << "\": " << c.fault;
}

// Catches: a window that skips cards, or a count that follows the window.
TEST_F(ContactList, Window) {
    store().transact([](WriteTx& tx) {
        for (int i = 0; i < 30; ++i) tx.insert("contacts", {{"name", "Client " + std::to_string(i)}, {"type", "CLIENT"}});
    });
    const auto list = run("contacts_list", {{"search", "client"}, {"offset", 25}, {"limit", 10}});
    EXPECT_EQ(list["matchCount"], 30);
    ASSERT_EQ(list["rows"].size(), 5u);
    EXPECT_EQ(list["rows"][0]["name"], "Client 25");
}

}  // namespace
}  // namespace koralis::testing
