// The dashboard's figures and lists over records as the point of sale, the debts and the stock
// screens write them, asked through the dashboard's commands.
#include "core/api/tests/app_test.h"
#include "core/common/tests/vector_cases.h"
#include "core/dashboard/stock_value_at.h"

namespace koralis::testing {
namespace {

constexpr std::int64_t MINUTE = 60'000;
constexpr std::int64_t DAY = 86'400'000;

class Dashboard : public AppTest {
protected:
    std::int64_t add(const std::string& table, const nlohmann::json& record) {
        return store().transact([&](WriteTx& tx) { return tx.insert(table, record); });
    }
    std::int64_t addSale(Instant date, double amount, double profit, const char* method = "ESPECE") {
        return add("sales", {{"date", date.ms}, {"totalAmount", amount}, {"totalProfit", profit},
                             {"paymentMethod", method}, {"shiftId", 1}});
    }
    std::int64_t addDebt(Instant date, const char* type, double amount, std::optional<double> remaining,
                         const char* status) {
        nlohmann::json debt{{"contactId", 1}, {"type", type},     {"amount", amount}, {"originalAmount", amount},
                            {"date", date.ms}, {"status", status}, {"description", "Vente à crédit"}};
        if (remaining) debt["remainingAmount"] = *remaining;
        return add("credits", debt);
    }
    std::int64_t addProduct(double stock, double buyPrice) {
        return add("products", {{"name", "Produit"}, {"category", "Téléphones"}, {"buyPrice", buyPrice},
                                {"sellPrice", buyPrice * 2}, {"currentStock", stock}});
    }
    std::int64_t addMovement(std::int64_t productId, Instant date, const char* type, double quantity,
                             double previous, double next) {
        return add("stockMovements", {{"productId", productId}, {"date", date.ms}, {"type", type},
                                      {"quantityAdded", quantity}, {"previousStock", previous}, {"newStock", next}});
    }
    double valueAt(const std::string& day) { return run("dashboard_stock_value", {{"day", day}})["value"].get<double>(); }
};

// Catches: the day taken in UTC instead of the local day the chosen date stands for, or its end
// cut at 23:00 or at 00:00; east and west of UTC (west, the chosen date stands for the local day
// before it).
TEST_F(Dashboard, DayFiguresTakeTheLocalDay) {
    for (const std::string zone : {"Indian/Antananarivo", "America/Los_Angeles", "Pacific/Kiritimati"}) {
        inTimeZone(zone, [&] {
            store().transact([](WriteTx& tx) { tx.clear("sales"); });
            const auto day = *localDayBounds("2025-05-23");
            addSale(Instant{day.start.ms + 23 * 60 * MINUTE + 30 * MINUTE}, 150000, 30000);  // 23:30 local
            addSale(Instant{day.end.ms + 1}, 99000, 9000);                                  // 00:00 the next day
            addSale(day.start, 1000, 100);                                                   // 00:00 that day
            const auto figures = run("dashboard_day", {{"day", "2025-05-23"}});
            EXPECT_EQ(figures["sales"], 151000) << zone;
            EXPECT_EQ(figures["profit"], 30100) << zone;
            EXPECT_EQ(run("dashboard_day", {{"day", "2025-05-24"}})["sales"], 99000) << zone;
            EXPECT_EQ(run("dashboard_sales", {{"start", "2025-05-23"}, {"end", "2025-05-24"}})["amount"], 250000)
                << zone << ": both days of the period included";
        });
    }
}

// Catches: a settled debt counted in the day card, a partly paid one counted whole, a debt before
// any settlement (no remainingAmount) counted as 0, a supplier debt counted, a settled one left out
// of the period card.
TEST_F(Dashboard, CustomerDebtsCountWhatIsStillOwed) {
    const auto day = *localDayBounds("2025-05-23");
    const Instant noon{day.start.ms + 12 * 60 * MINUTE};
    addDebt(noon, "CREDIT_CLIENT", 1000, 300, "PARTIAL");
    addDebt(noon, "CREDIT_CLIENT", 500, std::nullopt, "PENDING");
    addDebt(noon, "CREDIT_CLIENT", 800, 0, "PAID");
    addDebt(noon, "CREDIT_CLIENT", 700, 70, "PAID");  // an odd record: paid, yet something remains
    addDebt(noon, "CREDIT_FOURNISSEUR", 9000, 9000, "PENDING");
    addDebt(Instant{day.start.ms - 1}, "CREDIT_CLIENT", 4000, 4000, "PENDING");

    EXPECT_EQ(run("dashboard_day", {{"day", "2025-05-23"}})["customerDebts"], 800);
    EXPECT_EQ(run("dashboard_customer_debts", {{"start", "2025-05-23"}, {"end", "2025-05-23"}})["amount"], 870);
    EXPECT_EQ(run("dashboard_customer_debts", {{"start", "2025-05-22"}, {"end", "2025-05-23"}})["amount"], 4870);
    EXPECT_EQ(run("dashboard_customer_debts", {{"start", "2025-05-24"}, {"end", "2025-05-22"}})["amount"], 0)
        << "a start after the end holds no day";
}

// Catches: an emptied or unreadable date giving anything but 0 (the stock value now for the
// stock's end date, with no movement undone).
TEST_F(Dashboard, EmptiedDatesGiveZero) {
    const auto day = *localDayBounds(todayUtcDayText());
    addSale(Instant{day.start.ms + MINUTE}, 5000, 1000);
    addDebt(Instant{day.start.ms + MINUTE}, "CREDIT_CLIENT", 700, 700, "PENDING");
    const auto product = addProduct(3, 1000);
    addMovement(product, Instant{day.end.ms + DAY}, "OUT", 2, 5, 3);  // dated tomorrow: undone for today

    const auto figures = run("dashboard_day", {{"day", ""}});
    EXPECT_EQ(figures["sales"], 0);
    EXPECT_EQ(figures["profit"], 0);
    EXPECT_EQ(figures["customerDebts"], 0);
    EXPECT_EQ(figures["stockValue"], 3000) << "the stock value now stands whatever the day";
    EXPECT_EQ(run("dashboard_sales", {{"start", todayUtcDayText()}, {"end", ""}})["amount"], 0);
    EXPECT_EQ(run("dashboard_sales", {{"start", "2025-02-30"}, {"end", todayUtcDayText()}})["amount"], 0);
    EXPECT_EQ(run("dashboard_customer_debts", {{"start", ""}, {"end", todayUtcDayText()}})["amount"], 0);
    EXPECT_EQ(valueAt(""), 3000);
    EXPECT_EQ(valueAt(todayUtcDayText()), 5000);
}

// Catches each way of rebuilding the stock wrongly: a sale not undone, an adjustment undone to its
// new stock, a product created after the cut-off kept, a deleted product valued, an "IN" undone
// below 0, a negative quantity counted, movements of one date undone newest id first, a movement
// at the cut-off itself undone, and yesterday's buying price used instead of today's.
TEST_F(Dashboard, StockValueAtRebuildsTheStockBackwards) {
    const auto today = *localDayBounds(todayUtcDayText());
    const std::string yesterday = utcDayText(Instant{today.start.ms - DAY + 12 * 60 * MINUTE});
    const Instant morning{today.start.ms + 9 * 60 * MINUTE};
    const Instant noon{today.start.ms + 12 * 60 * MINUTE};

    const auto sold = addProduct(8, 1000);  // 10 yesterday, 2 sold today
    addMovement(sold, noon, "OUT", 2, 10, 8);
    const double now = valueAt("");
    EXPECT_EQ(now, 8000);
    EXPECT_EQ(valueAt(yesterday), now + 2000) << "today's sale of 2 at 1000";

    const auto adjusted = addProduct(3, 100);  // set from 7 to 3 today
    addMovement(adjusted, noon, "ADJUST", 4, 7, 3);
    const auto created = addProduct(4, 500);  // entered today
    addMovement(created, morning, "IN", 4, 0, 4);
    const auto gone = add("stockMovements", {{"productId", 9999}, {"date", noon.ms}, {"type", "OUT"}, {"quantityAdded", 3}});
    const auto clamped = addProduct(4, 10);  // an "IN" larger than the stock, then a sale
    addMovement(clamped, morning, "IN", 10, 0, 10);
    addMovement(clamped, noon, "OUT", 3, 7, 4);  // undone first: 7, then the IN: 0 (not -3)
    const auto negative = addProduct(2, 1000);  // was -4 before today's correction
    addMovement(negative, noon, "ADJUST", 6, -4, 2);
    const auto sameDate = addProduct(8, 1);  // one instant: an adjustment to 6, then an entry of 2
    addMovement(sameDate, noon, "ADJUST", 1, 5, 6);
    addMovement(sameDate, noon, "IN", 2, 6, 8);  // lower id undone first: 5, then 5 − 2 = 3
    const auto atCutOff = addProduct(5, 1);
    addMovement(atCutOff, Instant{today.start.ms - 1}, "IN", 5, 0, 5);  // at the end of yesterday: kept
    (void)gone;

    const double before = 10 * 1000 + 7 * 100 + 0 * 500 + 0 * 10 + 0 * 1000 + 3 * 1 + 5 * 1;
    EXPECT_EQ(valueAt(yesterday), before);

    // Today's buying price values yesterday's quantity.
    store().transact([&](WriteTx& tx) { tx.update("products", sold, {{"buyPrice", 2000}}); });
    EXPECT_EQ(valueAt(yesterday), before + 10 * 1000);
}

// Catches: the recent sales in id order, equal dates newest id first, more or fewer than five,
// an undated sale shown among dated ones.
TEST_F(Dashboard, RecentSalesNewestFirst) {
    const Instant base{1'748'000'000'000};
    const auto first = addSale(base, 1, 0);
    const auto undated = add("sales", {{"totalAmount", 2}, {"paymentMethod", "ESPECE"}});
    const auto late = addSale(Instant{base.ms + 50 * MINUTE}, 3, 0);
    const auto tieA = addSale(Instant{base.ms + 10 * MINUTE}, 4, 0);
    const auto tieB = addSale(Instant{base.ms + 10 * MINUTE}, 5, 0);
    const auto early = addSale(Instant{base.ms - 10 * MINUTE}, 6, 0);
    const auto idsOf = [](const nlohmann::json& sales) {
        std::vector<std::int64_t> ids;
        for (const auto& sale : sales) ids.push_back(sale["id"]);
        return ids;
    };
    EXPECT_EQ(idsOf(run("dashboard_recent_sales")), std::vector<std::int64_t>({late, tieA, tieB, first, early}));
    store().transact([&](WriteTx& tx) { tx.removeMany("sales", {late, tieA, tieB}); });
    EXPECT_EQ(idsOf(run("dashboard_recent_sales")), std::vector<std::int64_t>({first, early}));
    (void)undated;
}

// Catches: a stock of exactly 5 left out, a stock of 6 in, a negative stock left out, the list
// not in store order, the count taken over the window.
TEST_F(Dashboard, LowStockInStoreOrder) {
    const auto five = addProduct(5, 1);
    addProduct(6, 1);
    const auto none = addProduct(0, 1);
    const auto negative = addProduct(-1, 1);
    const auto three = addProduct(3, 1);
    const auto list = run("low_stock_products", {{"offset", 1}, {"limit", 2}});
    EXPECT_EQ(list["matchCount"], 4);
    ASSERT_EQ(list["rows"].size(), 2u);
    EXPECT_EQ(list["rows"][0]["id"], none);
    EXPECT_EQ(list["rows"][1]["id"], negative);
    EXPECT_EQ(run("low_stock_products")["rows"][0]["id"], five);
    EXPECT_EQ(run("low_stock_products")["rows"][3]["id"], three);
}

}  // namespace
}  // namespace koralis::testing
