// Argument checking happens before any handler runs, and failures reach the page in three kinds.
#include <gtest/gtest.h>

#include "core/api/application.h"
#include "core/store/data_folder.h"
#include "core/store/tests/temp_folder.h"

namespace koralis {
namespace {

using nlohmann::json;
using testing::TempFolder;

// A case counts as accepted only if the handler ran once more. It counts as refused only if an
// ArgumentError carries exactly the expected text and the handler did not run.
TEST(CommandTable, RefusesBadArgumentsBeforeRunning) {
    CommandTable table;
    int runs = 0;
    table.add("save_pdf_file", {{"fileName", ArgType::String}, {"bytes", ArgType::ByteArray}},
              [&](const Args& args) {
                  ++runs;
                  // Answers the byte count: {1, 2, 255} yields 3 and an empty array yields 0.
                  return json(args.bytes("bytes").size());
              });
    struct Case {
        json args;
        std::string expected;  // empty: accepted
    };
    // Element positions in messages count from zero, so {1, 256} names element 1. A null fileName
    // reads as missing, not ill-typed, and an argument list that is not an object is refused as a
    // whole.
    const std::vector<Case> cases = {
        {{{"fileName", "facture"}, {"bytes", {1, 2, 255}}}, ""},
        {{{"fileName", "facture"}, {"bytes", json::array()}}, ""},
        {{{"fileName", "facture"}, {"bytes", {1, 256}}},
         "save_pdf_file: argument \"bytes\" must be an array of integers 0-255 (element 1 is 256)"},
        {{{"fileName", "facture"}, {"bytes", {-1}}},
         "save_pdf_file: argument \"bytes\" must be an array of integers 0-255 (element 0 is -1)"},
        {{{"fileName", "facture"}, {"bytes", {1.5}}},
         "save_pdf_file: argument \"bytes\" must be an array of integers 0-255 (element 0 is 1.5)"},
        {{{"fileName", 12}, {"bytes", json::array()}},
         "save_pdf_file: argument \"fileName\" must be a string"},
        {{{"bytes", json::array()}}, "save_pdf_file: argument \"fileName\" is missing"},
        {{{"fileName", nullptr}, {"bytes", json::array()}},
         "save_pdf_file: argument \"fileName\" is missing"},
        {json::array(), "save_pdf_file: the arguments must be a JSON object"},
    };
    for (const auto& c : cases) {
        const int before = runs;
        try {
            table.run("save_pdf_file", c.args);
            EXPECT_TRUE(c.expected.empty()) << c.args.dump();
            EXPECT_EQ(runs, before + 1);
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.what(), c.expected) << c.args.dump();
            // An unchanged run count is what shows the checks finished before the handler.
            EXPECT_EQ(runs, before) << "the handler ran despite a bad argument";
        }
    }
    try {
        // An unknown command throws from run itself, so FAIL is reached only if run returned.
        table.run("print_everything", json::object());
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "unknown command \"print_everything\"");
    }
    // A second add under a taken name is a logic_error, a different type from the ArgumentError
    // the calls get.
    EXPECT_THROW(table.add("save_pdf_file", {}, [](const Args&) { return json(); }),
                 std::logic_error);
}

TEST(CommandTable, IntegersAndOptionalArguments) {
    CommandTable table;
    table.add("pick", {{"id", ArgType::Integer}, {"limit", ArgType::Integer, false}},
              [](const Args& args) {
                  return json{{"id", args.integer("id")}, {"limited", args.has("limit")}};
              });
    // 3.0 has no fraction part, so it passes as Integer and comes back as 3.
    EXPECT_EQ(table.run("pick", {{"id", 3.0}}), (json{{"id", 3}, {"limited", false}}));
    EXPECT_EQ(table.run("pick", {{"id", 3}, {"limit", 2}}), (json{{"id", 3}, {"limited", true}}));
    // Neither a fraction nor a numeric string is rounded or parsed; both are refused.
    EXPECT_THROW(table.run("pick", {{"id", 3.5}}), ArgumentError);
    EXPECT_THROW(table.run("pick", {{"id", "3"}}), ArgumentError);

    // Catches: a number beyond the page's exact integers converted anyway (an overflow that
    // turned a limit of 9.3e18 into "nothing").
    EXPECT_EQ(table.run("pick", {{"id", -9007199254740991}})["id"], -9007199254740991);
    // Each value lies beyond 2^53 − 1. 9007199254740992.0 is exactly 2^53, one past the bound, and
    // the last is the largest unsigned 64-bit value.
    for (const json& huge : {json(9.3e18), json(9007199254740992.0), json(-1e300),
                             json(std::uint64_t{18446744073709551615u})}) {
        try {
            table.run("pick", {{"id", 1}, {"limit", huge}});
            FAIL() << huge.dump() << " was accepted";
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(),
                         "pick: argument \"limit\" must be an integer within ±9007199254740991");
        }
    }

    table.add("drop", {{"ids", ArgType::IdArray}},
              [](const Args& args) { return json(args.ids("ids")); });
    EXPECT_EQ(table.run("drop", {{"ids", {4, 9}}}), json({4, 9}));
    try {
        // The second element is text, so the message names element 1 and quotes it as JSON.
        table.run("drop", {{"ids", {4, "9"}}});
        FAIL() << "a text id was accepted";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(),
                     "drop: argument \"ids\" must be an array of integer ids (element 1 is \"9\")");
    }
    // 10000000000000000000 fits an unsigned 64-bit value but exceeds 2^53 − 1, so the id bound
    // holds inside arrays too.
    EXPECT_THROW(table.run("drop", {{"ids", {4, std::uint64_t{10000000000000000000u}}}}),
                 ArgumentError);
}

// The kind follows what was thrown: UserError gives User, another exception gives Internal, and
// the table's own argument check gives Argument.
TEST(Application, AnswersTheThreeKindsOfFailure) {
    TempFolder folder;
    Application app(folder.path());
    app.commands().add("refuse", {}, [](const Args&) -> json {
        throw UserError("Stock insuffisant pour iPhone 15. Stock disponible: 2");
    });
    app.commands().add("crash", {}, [](const Args&) -> json { throw std::runtime_error("disk"); });

    const auto user = app.invoke("refuse", json::object());
    EXPECT_FALSE(user.ok);
    EXPECT_EQ(user.kind, ErrorKind::User);
    EXPECT_EQ(user.error, "Stock insuffisant pour iPhone 15. Stock disponible: 2");

    const auto internal = app.invoke("crash", json::object());
    EXPECT_EQ(internal.kind, ErrorKind::Internal);
    // This only checks that the thrown text stays out of the answer; the message shown instead is
    // not pinned here.
    EXPECT_EQ(internal.error.find("disk"), std::string::npos) << "details must stay in the log";

    // get_record is already in a fresh Application's table, so a real command reaches the Argument
    // kind.
    const auto argument = app.invoke("get_record", {{"table", "products"}});
    EXPECT_EQ(argument.kind, ErrorKind::Argument);
    EXPECT_EQ(argument.error, "get_record: argument \"id\" is missing");

    const auto info = app.invoke("app_info", json::object());
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.value["name"], "ZUZORIZ KORALIS");
    EXPECT_EQ(info.value["version"], "1.1.0");
    EXPECT_EQ(info.value["schemaVersion"], SCHEMA_VERSION);
    EXPECT_EQ(info.value["dataFile"], (folder.path() / "koralis.db").string());
}

TEST(Application, GenericReadsAndChangeNotices) {
    TempFolder folder;
    Application app(folder.path());
    std::vector<std::string> changed;
    app.addChangeListener([&](const std::vector<std::string>& tables) { changed = tables; });
    // Three inserts in one transaction give ids 1 to 3 in insertion order; two of them are CLIENT.
    app.store().transact([](WriteTx& tx) {
        for (const char* type : {"CLIENT", "FOURNISSEUR", "CLIENT"}) {
            tx.insert("contacts", {{"name", type}, {"type", type}, {"balance", 0}});
        }
    });
    // The listener keeps the last list it was told, and this transaction names contacts only once.
    EXPECT_EQ(changed, std::vector<std::string>{"contacts"});

    const auto clients = app.invoke(
        "read_records", {{"table", "contacts"}, {"index", "type"}, {"equals", "CLIENT"}});
    ASSERT_TRUE(clients.ok);
    ASSERT_EQ(clients.value.size(), 2u);
    // Matches come back in ascending id order; the CLIENT rows are ids 1 and 3, so the second is
    // 3.
    EXPECT_EQ(clients.value[1]["id"], 3);

    const auto one = app.invoke("get_record", {{"table", "contacts"}, {"id", 2}});
    EXPECT_EQ(one.value["type"], "FOURNISSEUR");
    // An id with no record succeeds with null rather than failing.
    EXPECT_TRUE(app.invoke("get_record", {{"table", "contacts"}, {"id", 9}}).value.is_null());

    // An index the table lacks is answered as the caller's fault.
    const auto bad = app.invoke("read_records", {{"table", "contacts"}, {"index", "phone"}});
    EXPECT_EQ(bad.kind, ErrorKind::Argument);
}

TEST(DataFolder, OneProcessPerFolder) {
    TempFolder folder;
    // The first lock is held for the whole test, so the second open must meet it.
    DataFolderLock first(folder.path());
    // flock locks belong to the open file description: a second open is refused even in the
    // same process, exactly as a second process would be.
    try {
        DataFolderLock second(folder.path());
        FAIL() << "two owners of one data folder";
    } catch (const UserError& e) {
        EXPECT_NE(std::string(e.what()).find("déjà ouvert"), std::string::npos);
    }
}

TEST(DataFolder, NewFolderIsPrivate) {
    TempFolder folder;
    const auto dir = folder.path() / "nested" / "koralis";
    ensureDataDir(dir);
    // Only the permission bits are compared: owner read, write and execute, with nothing for group
    // or others.
    EXPECT_EQ(std::filesystem::status(dir).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace koralis
