// A list's figures give way to any later call: the figures read stops as soon as another call
// waits for its turn, and is answered as superseded, while a write is never stopped.
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

#include "core/api/tests/app_test.h"
#include "core/store/database.h"

namespace koralis::testing {
namespace {

using namespace std::chrono_literals;

// Every wait of these tests is bounded, so that a call that never comes back fails in seconds.
constexpr auto CALL_LIMIT = 10s;

class YieldingCalls : public AppTest {
protected:
    // Runs a command on its own thread.
    std::future<CommandOutcome> call(std::string command, nlohmann::json args = nlohmann::json::object()) {
        return std::async(std::launch::async, [this, command = std::move(command), args = std::move(args)] {
            return app().invoke(command, args);
        });
    }

    // Waits for a call's outcome; past the limit, stops whatever statement runs so that no thread
    // stays stuck, and fails.
    CommandOutcome outcomeOf(std::future<CommandOutcome>& pending, const char* what) {
        if (pending.wait_for(CALL_LIMIT) != std::future_status::ready) {
            sqlite3_interrupt(store().db().handle());
            ADD_FAILURE() << what << " did not come back within the limit";
        }
        return pending.get();
    }

    // A figures read that would never end by itself, "endless_figures"; `started_` is set once it
    // runs.
    void addEndlessFigures() {
        app().commands().add("endless_figures", {}, [this](const Args&) {
            Statement endless(store().db().handle(),
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n");
            started_.set_value();
            endless.step();
            return nlohmann::json(endless.integer(0));
        }, CallPriority::YieldsToLaterCalls);
    }

    std::promise<void> started_;
};

// Catches: a keystroke's rows that wait behind the figures of the search before it (a figures
// read that never looks for later calls), and a superseded read that leaves the store in a state
// the later call reads wrong.
TEST_F(YieldingCalls, AFiguresReadGivesWayToALaterCall) {
    run("enter_product", {{"entryDay", "2025-05-23"}, {"name", "Redmi Note 13"}, {"quantity", "2"}, {"buyPrice", "500000"},
                          {"sellPrice", "650000"}, {"unit", "PIECE"}});
    addEndlessFigures();

    auto figures = call("endless_figures");
    ASSERT_EQ(started_.get_future().wait_for(CALL_LIMIT), std::future_status::ready);
    const auto askedAt = std::chrono::steady_clock::now();
    auto later = call("stock_products", {{"search", "redmi"}});
    const auto rows = outcomeOf(later, "the later call");
    const auto waited = std::chrono::steady_clock::now() - askedAt;
    const auto stopped = outcomeOf(figures, "the figures read");

    ASSERT_TRUE(rows.ok) << rows.error;
    EXPECT_EQ(rows.value["matchCount"], 1);
    EXPECT_EQ(rows.value["rows"][0]["name"], "Redmi Note 13");
    EXPECT_LT(waited, 2s) << "the later call waited for the figures";
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(stopped.kind, ErrorKind::Superseded);
    // The store answers as before once the stopped read is gone.
    EXPECT_EQ(run("stock_entry_figures", {{"search", "redmi"}})["matchCount"], 1);
}

// Catches: a call queued by the window for its command thread that waits behind a list's figures
// (only calls already waiting for their turn used to count), and a queued figures call that stops
// the figures before it.
TEST_F(YieldingCalls, ACallQueuedByTheHostStopsTheFiguresToo) {
    addEndlessFigures();

    auto figures = call("endless_figures");
    ASSERT_EQ(started_.get_future().wait_for(CALL_LIMIT), std::future_status::ready);
    EXPECT_EQ(app().queueCall("stock_entry_figures"), nullptr) << "a queued figures call counts";
    auto queued = app().queueCall("stock_products");
    const auto stopped = outcomeOf(figures, "the figures read");
    EXPECT_EQ(stopped.kind, ErrorKind::Superseded);
    queued.reset();
    EXPECT_TRUE(app().invoke("app_info", nlohmann::json::object()).ok);
}

// Catches: a write stopped halfway because a call came to wait (a yielding command that writes
// inside its transaction must finish it).
TEST_F(YieldingCalls, AWriteIsNeverStopped) {
    app().commands().add("figures_that_write", {}, [this](const Args&) {
        return store().transact([&](WriteTx& tx) {
            started_.set_value();
            // Long enough for the later call to be waiting when the write runs.
            std::this_thread::sleep_for(200ms);
            tx.db().exec("CREATE TEMP TABLE written AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                         " WHERE i < 200000) SELECT i FROM n");
            return nlohmann::json("written");
        });
    }, CallPriority::YieldsToLaterCalls);

    auto writing = call("figures_that_write");
    ASSERT_EQ(started_.get_future().wait_for(CALL_LIMIT), std::future_status::ready);
    auto later = call("app_info");
    const auto written = outcomeOf(writing, "the write");
    EXPECT_TRUE(outcomeOf(later, "the later call").ok);
    ASSERT_TRUE(written.ok) << written.error;
    Statement count(store().db().handle(), "SELECT count(*) FROM written");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), 200000);
}

// Catches: a list's figures registered as an ordinary call (a keystroke waits behind them again),
// or rows that give way (a keystroke's own answer stopped by the figures asked after it).
TEST_F(YieldingCalls, FiguresYieldAndRowsDoNot) {
    for (const char* figures : {"stock_entry_figures", "inventory_figures", "pos_product_figures", "ledger_journal_figures"}) {
        EXPECT_TRUE(app().commands().yieldsToLaterCalls(figures)) << figures;
    }
    for (const char* rows : {"stock_entry_history", "inventory_products", "pos_products", "ledger_journal", "stock_products"}) {
        EXPECT_FALSE(app().commands().yieldsToLaterCalls(rows)) << rows;
    }
}

}  // namespace
}  // namespace koralis::testing
