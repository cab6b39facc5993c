// A search is text the user typed or pasted: any character, a NUL or another control character
// included, gets an answer, and the answer stays exact (what the record's text holds).
#include "core/stock/tests/stock_fixture.h"

namespace koralis::testing {
namespace {

using nlohmann::json;

class SearchControlCharacters : public StockShop {
protected:
    SearchControlCharacters() {
        const std::string withNul("a\0b", 3);
        for (const std::string& name : {withNul, std::string("ab")}) {
            // A category without "ab" in it ("portables" has it), so that only the names can match.
            auto form = entry(name, "4");
            form["category"] = "ACCESSOIRES INFORMATIQUES";
            enter(form);
            run("add_contact", {{"name", name}, {"type", "CLIENT"}});
            store().transact([&](WriteTx& tx) {
                tx.insert("sales", {{"date", 1748000000000}, {"walkInCustomerName", name}, {"totalAmount", 1500},
                                    {"paymentMethod", "ESPECE"}, {"isCredit", false}});
            });
        }
    }
};

// The records a list's answer shows: its rows (the entry history's lines), the point of sale's
// group headings left out; each list here holds fewer records than a window.
int recordsFound(const json& answer) {
    int found = 0;
    for (const auto& row : answer.contains("lines") ? answer["lines"] : answer["rows"]) found += row.contains("group") ? 0 : 1;
    return found;
}

// Catches: a NUL cutting the index's query short (a 500 "Erreur interne" on every list), and a
// search holding the texts' end mark finding every text that ends with the rest.
TEST_F(SearchControlCharacters, EveryListAnswersExactly) {
    struct Case {
        std::string search;
        int found;  // in each list: the record named "a\0b", the one named "ab", both or none
    };
    const Case cases[] = {
        {std::string("a\0b", 3), 1},
        {std::string("A\0B", 3), 1},
        {std::string("\0", 1), 1},
        {std::string("\0b", 2), 1},
        {"ab", 1},
        {"\x1f", 0},
        {"ab\x1f", 0},
        {"b\x1f", 0},
        {"a\x01" "b", 0},
        {"\x07", 0},
        {"\x7f\x1b[0m", 0},
    };
    const char* commands[] = {"stock_products", "stock_entry_history", "pos_products", "contacts_list",
                              "sales_history"};
    for (const auto& c : cases) {
        for (const char* command : commands) {
            const auto outcome = app().invoke(command, {{"search", c.search}});
            ASSERT_TRUE(outcome.ok) << command << " " << json(c.search).dump() << ": " << outcome.error;
            EXPECT_EQ(recordsFound(outcome.value), c.found) << command << " " << json(c.search).dump();
        }
    }
}

}  // namespace
}  // namespace koralis::testing
