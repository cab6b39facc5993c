// The sales history: its order, its labels, its search and the ticked sales it still finds.
#include "core/common/tests/vector_cases.h"
#include "core/sales/tests/sales_fixture.h"

namespace koralis::testing {
namespace {

class SalesHistory : public SalesShop {
protected:
    void SetUp() override {
        phone = stocked("Galaxy S24", 100, 800, 1000);
        openShift();
    }
    // The history's ids for a search, in the order shown.
    std::vector<std::int64_t> found(const std::string& search) {
        std::vector<std::int64_t> ids;
        const auto history = run("sales_history", {{"search", search}});
        for (const auto& row : history["rows"]) ids.push_back(row["id"]);
        return ids;
    }
    // Dates the sale as if it had been made at `iso`.
    void dated(std::int64_t saleId, const std::string& iso) {
        store().transact([&](WriteTx& tx) { tx.update("sales", saleId, {{"date", iso}}); });
    }
    std::int64_t phone = 0;
};

struct SearchCase {
    std::string search;
    std::vector<std::int64_t> found;
    const char* fault;
};

// Catches: the history in creation order or equal dates in the wrong order, a search that is not
// trimmed or case-folded, a piece of the line missing (either date form, the total in either form,
// either label, the reference), the customer's name taken from a supplier, a renamed or deleted
// customer not followed by the sales' labels.
TEST_F(SalesHistory, NewestFirstFoundByEveryPieceOfItsLine) {
    const auto rabe = run("add_contact", {{"name", "Rabe Hélène"}, {"type", "CLIENT"}})["id"].get<std::int64_t>();
    const auto supplier = run("add_contact", {{"name", "Samsung"}, {"type", "FOURNISSEUR"}})["id"].get<std::int64_t>();
    auto cash = cart({{phone, 1}});
    cash["walkInName"] = "Lova";
    const auto s1 = sell(cash);                                            // 1.000 Ar, walk-in Lova
    auto mobile = cart({{phone, 2}});
    mobile.update({{"paymentMethod", "MOBILE_MONEY"}, {"paymentRef", "MP24X"}});
    const auto s2 = sell(mobile);                                          // 2.000 Ar, nobody
    auto credit = cart({{phone, 1500}});
    credit.update({{"isCredit", false}, {"customerId", rabe}});
    ASSERT_EQ(refusal("validate_sale", credit), "Stock insuffisant pour Galaxy S24. Stock disponible: 97");
    credit = cart({{phone, 15}});
    credit.update({{"isCredit", true}, {"customerId", rabe}});
    const auto s3 = sell(credit);                                          // 15.000 Ar, Rabe, credit
    auto toSupplier = cart({{phone, 1}});
    toSupplier["customerId"] = supplier;
    const auto s4 = sell(toSupplier);                                      // a supplier is no customer
    dated(s1, "2025-05-23T07:00:00.000Z");
    dated(s2, "2025-05-24T07:00:00.000Z");
    dated(s3, "2025-05-24T07:00:00.000Z");
    dated(s4, "2025-05-20T07:00:00.000Z");

    inTimeZone("Indian/Antananarivo", [&] {
        // The texts hold local dates: made again under this clock.
        app_.reset();
        app_ = std::make_unique<Application>(folder_.path());
        const SearchCase cases[] = {
            {"", {s3, s2, s1, s4}, "newest first, equal dates by the later sale"},
            {"  LOVA ", {s1}, "the walk-in name, trimmed and case-folded"},
            {"client de passage", {s2}, "the stand-in of a sale without customer"},
            {"client enregistré", {s4}, "a supplier named as a customer"},
            {"hélène", {s3}, "the customer's name"},
            {"dette client", {s3}, "the credit label"},
            {"mobile money", {s2}, "the mobile-money label"},
            {"espèce", {s1, s4}, "the cash label"},
            {"mp24x", {s2}, "the reference"},
            {"15.000 ar", {s3}, "the total as money"},
            {"15000", {s3}, "the total as digits"},
            {"2025-05-24", {s3, s2}, "the UTC day"},
            {"23/05/2025 10:00", {s1}, "the date in local time"},
            {"introuvable", {}, "a search that finds nothing"},
        };
        for (const auto& c : cases) EXPECT_EQ(found(c.search), c.found) << "\"" << c.search << "\": " << c.fault;

        const auto rows = run("sales_history")["rows"];
        EXPECT_EQ(rows[0]["customerLabel"], "Rabe Hélène");
        EXPECT_EQ(rows[0]["paymentLabel"], "DETTE CLIENT");
        EXPECT_EQ(rows[0]["totalAmount"], 15000);
        EXPECT_EQ(rows[0]["date"], "2025-05-24T07:00:00.000Z");

        run("update_contact", {{"id", rabe}, {"name", "Rasoa"}, {"type", "CLIENT"}});
        EXPECT_EQ(found("rasoa"), std::vector<std::int64_t>{s3}) << "a renamed customer";
        run("delete_contact", {{"id", rabe}});
        EXPECT_EQ(found("client enregistré"), (std::vector<std::int64_t>{s3, s4})) << "a deleted customer";
    });
}

// Catches: more rows than the screen shows sent, the first rows not the newest, a selection
// that keeps ticked sales the search no longer finds or loses those beyond the rows shown, and a
// head box that ticks more or fewer sales than the rows shown.
TEST_F(SalesHistory, ShowsEightyRowsAndFindsTheTickedBeyondThem) {
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 85; ++i) ids.push_back(sell(cart({{phone, 1}})));
    const auto rows = run("sales_history")["rows"];
    ASSERT_EQ(rows.size(), 80);
    EXPECT_EQ(rows[0]["id"], 85);
    EXPECT_EQ(rows[79]["id"], 6);

    auto mobile = cart({{phone, 1}});
    mobile.update({{"paymentMethod", "MOBILE_MONEY"}, {"paymentRef", "REF-9"}});
    const auto last = sell(mobile);
    EXPECT_EQ(run("sales_history_selection", {{"ids", {1, 2, last, 404}}, {"search", ""}}),
              nlohmann::json({last, 2, 1}));
    EXPECT_EQ(run("sales_history_selection", {{"ids", {1, 2, last}}, {"search", " ref-9 "}}), nlohmann::json({last}));

    const auto history = run("sales_history");
    nlohmann::json shown = nlohmann::json::array();
    for (const auto& row : history["rows"]) shown.push_back(row["id"]);
    EXPECT_EQ(run("sales_history_selection", nlohmann::json::object()), shown);
    EXPECT_EQ(run("sales_history_selection", {{"search", "ref-9"}}), nlohmann::json({last}));
}

}  // namespace
}  // namespace koralis::testing
