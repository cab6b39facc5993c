// The browser mode over real HTTP on 127.0.0.1: answers, error kinds and the safety checks.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

#include <httplib.h>
#include <sqlite3.h>

#include "host/security/untrusted_json.h"
#include "host/server/browser_server.h"
#include "host/tests/host_fixture.h"
#include "host/tests/page_fixture.h"

namespace koralis::host::testing {
namespace {

using nlohmann::json;

const std::string TOKEN = std::string(64, 'a').replace(10, 3, "b7c");

struct ServerFixture {
    TempDir data;
    Application app{data.path()};
    FixturePage page = shopPage();
    std::unique_ptr<BrowserServer> server;
    std::thread thread;
    int port = 0;

    ServerFixture() {
        app.commands().add("refuse_sale", {}, [](const Args&) -> json {
            throw UserError("Stock insuffisant pour « iPhone 15 ».");
        });
        app.commands().add("break_down", {}, [](const Args&) -> json { throw std::runtime_error("disque plein"); });
        app.commands().add("touch_products", {}, [this](const Args&) {
            app.store().transact([](WriteTx& tx) { tx.touched("products"); });
            return json(nullptr);
        });
        app.commands().add("sample_document", {}, [](const Args&) {
            return json{{"fileName", "Facture_FAC-000012_A4 \"é\".pdf"},
                        {"mimeType", "application/pdf"},
                        {"bytes", json::binary({0x25, 0x50, 0x44, 0x46, 0x00, 0xff})}};
        });
        server = std::make_unique<BrowserServer>(app, page.files(), TOKEN);
        port = server->bind(0);
        thread = std::thread([this] { server->run(); });
        httplib::Client probe("127.0.0.1", port);
        for (int i = 0; i < 200 && !probe.Get("/"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~ServerFixture() {
        server->stop();
        thread.join();
    }

    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(10);
        return c;
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(port); }

    httplib::Result post(const std::string& path, const json& body, httplib::Headers headers = {},
                         const char* type = "application/json") const {
        if (!headers.count("Authorization")) headers.emplace("Authorization", "Bearer " + TOKEN);
        return client().Post(path.c_str(), headers, body.dump(), type);
    }
};

TEST(BrowserServer, AnswersCommandsWithTheirKinds) {
    ServerFixture f;
    struct Case {
        json body;
        int status;
        const char* kind;   // null for a success
        const char* text;   // part of the error text
    };
    const Case cases[] = {
        {{{"command", "app_info"}}, 200, nullptr, nullptr},
        {{{"command", "app_info"}, {"args", json::object()}}, 200, nullptr, nullptr},
        {{{"command", "get_record"}, {"args", {{"table", "products"}}}}, 400, "argument", "\"id\" is missing"},
        {{{"command", "nope"}}, 400, "argument", "unknown command \"nope\""},
        {{{"command", "save_pdf_file"}, {"args", {{"fileName", "f"}, {"bytes", json::array()}}}}, 400, "argument",
         "unknown command \"save_pdf_file\""},
        {{{"command", "show_confirm_dialog"}, {"args", {{"message", "?"}}}}, 400, "argument", "unknown command"},
        {{{"command", "refuse_sale"}}, 422, "user", "Stock insuffisant pour « iPhone 15 »."},
        {{{"command", "break_down"}}, 500, "internal", "break_down"},
        {{{"args", json::object()}}, 400, "argument", "command"},
        {json::array({"app_info"}), 400, "argument", "command"},
    };
    for (const auto& c : cases) {
        const auto res = f.post("/api/invoke", c.body);
        ASSERT_TRUE(res) << c.body.dump();
        EXPECT_EQ(res->status, c.status) << c.body.dump() << " → " << res->body;
        const json answer = json::parse(res->body);
        if (!c.kind) {
            EXPECT_EQ(answer["name"], "ZUZORIZ KORALIS");
            continue;
        }
        EXPECT_EQ(answer["kind"], c.kind);
        EXPECT_NE(answer["error"].get<std::string>().find(c.text), std::string::npos) << answer.dump();
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    }
    const auto broken = f.client().Post("/api/invoke", {{"Authorization", "Bearer " + TOKEN}}, "{\"command\":", "application/json");
    EXPECT_EQ(broken->status, 400);
}

// Catches: a keystroke's rows over HTTP that wait behind the figures of the search before it (the
// figures never stopped when the later call comes on another connection), and a superseded answer
// the page cannot tell from a failure.
TEST(BrowserServer, FiguresGiveWayToALaterCallFromAnotherConnection) {
    ServerFixture f;
    std::promise<void> started;
    f.app.commands().add("endless_figures", {}, [&](const Args&) {
        Statement endless(f.app.store().db().handle(),
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n");
        started.set_value();
        endless.step();
        return json(endless.integer(0));
    }, CallPriority::YieldsToLaterCalls);
    auto figures = std::async(std::launch::async, [&] { return f.post("/api/invoke", {{"command", "endless_figures"}}); });
    // A call that does not come back within the client's limit stops the endless read, so that the
    // server can close, and fails.
    const auto rescue = [&] { sqlite3_interrupt(f.app.store().db().handle()); };
    ASSERT_EQ(started.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto later = f.post("/api/invoke", {{"command", "app_info"}});
    if (!later) rescue();
    ASSERT_TRUE(later) << "the later call did not come back";
    EXPECT_EQ(later->status, 200);
    if (figures.wait_for(std::chrono::seconds(10)) != std::future_status::ready) rescue();
    const auto stopped = figures.get();
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->status, 409);
    EXPECT_EQ(json::parse(stopped->body)["kind"], "superseded");
}

TEST(BrowserServer, RefusesWithoutTheRightToken) {
    ServerFixture f;
    const std::string almost = TOKEN.substr(0, 63) + "f";
    const httplib::Headers cases[] = {
        {{"Authorization", "Bearer " + almost}},
        {{"Authorization", "Bearer " + TOKEN.substr(0, 32)}},
        {{"Authorization", "Bearer " + TOKEN + "0"}},
        {{"Authorization", "Bearer "}},
        {{"Authorization", "bearer " + TOKEN}},
        {{"Authorization", "Basic " + TOKEN}},
        {{"Authorization", TOKEN}},
    };
    for (const auto& headers : cases) {
        const auto res = f.post("/api/invoke", {{"command", "app_info"}}, headers);
        EXPECT_EQ(res->status, 401) << headers.begin()->second;
        EXPECT_EQ(f.post("/api/document", {{"command", "sample_document"}}, headers)->status, 401);
    }
    auto c = f.client();
    EXPECT_EQ(c.Post("/api/invoke", R"({"command":"app_info"})", "application/json")->status, 401);
    EXPECT_EQ(c.Get(("/api/events?token=" + almost).c_str())->status, 401);
    EXPECT_EQ(c.Get("/api/events")->status, 401);
}

TEST(BrowserServer, RefusesForeignHostsAndOrigins) {
    ServerFixture f;
    const std::string port = std::to_string(f.port);
    struct Case {
        httplib::Headers headers;
        int status;
    };
    const Case cases[] = {
        {{{"Host", "127.0.0.1:" + port}}, 200},
        {{{"Host", "localhost:" + port}}, 200},
        {{{"Host", "evil.example:" + port}}, 403},
        {{{"Host", "127.0.0.1"}}, 403},
        {{{"Host", "127.0.0.1:1"}}, 403},
        {{{"Host", "localhost.evil.example:" + port}}, 403},
        {{{"Origin", "http://127.0.0.1:" + port}}, 200},
        {{{"Origin", "http://localhost:" + port}}, 200},
        {{{"Origin", "http://evil.example"}}, 403},
        {{{"Origin", "https://127.0.0.1:" + port}}, 403},
        {{{"Origin", "null"}}, 403},
    };
    for (const auto& c : cases) {
        auto headers = c.headers;
        const auto res = f.post("/api/invoke", {{"command", "app_info"}}, headers);
        EXPECT_EQ(res->status, c.status) << c.headers.begin()->first << ": " << c.headers.begin()->second;
        // The page itself is refused to a rebinding name too.
        auto get = f.client().Get("/", c.headers);
        EXPECT_EQ(get->status, c.status) << c.headers.begin()->second;
    }
}

TEST(BrowserServer, CommandsOnlyAsJsonPostsWithoutCorsAndWithSafeHeaders) {
    ServerFixture f;
    EXPECT_EQ(f.post("/api/invoke", {{"command", "app_info"}}, {}, "text/plain")->status, 415);
    EXPECT_EQ(f.post("/api/invoke", {{"command", "app_info"}}, {}, "application/x-www-form-urlencoded")->status, 415);
    EXPECT_EQ(f.post("/api/invoke", {{"command", "app_info"}}, {}, "application/json; charset=utf-8")->status, 200);
    EXPECT_EQ(f.client().Get("/api/invoke", {{"Authorization", "Bearer " + TOKEN}})->status, 405);

    auto preflight = f.client().Options("/api/invoke", {{"Origin", "http://evil.example"},
                                                              {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(preflight);
    EXPECT_NE(preflight->status, 200);
    std::vector<httplib::Result> answers;
    answers.push_back(f.post("/api/invoke", {{"command", "app_info"}}));
    answers.push_back(f.client().Get("/"));
    answers.push_back(std::move(preflight));
    for (const auto& res : answers) {
        EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin"));
        EXPECT_FALSE(res->has_header("Access-Control-Allow-Credentials"));
    }
    answers.clear();
    answers.push_back(f.post("/api/invoke", {{"command", "app_info"}}));
    answers.push_back(f.client().Get("/ventes/123"));
    answers.push_back(f.post("/api/invoke", {{"command", "app_info"}}, {{"Authorization", "Bearer x"}}));
    for (const auto& res : answers) {
        EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff");
        EXPECT_EQ(res->get_header_value("Cache-Control"), "no-store");
    }
}

// One request over a plain socket (the client library decodes header values, and would not
// send a body this large without holding it in memory): `head`, then `zeros` body bytes; answers
// what the server sent back before closing or going quiet.
std::string rawExchange(int port, const std::string& head, std::size_t zeros = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return "connect failed";
    (void)!::write(fd, head.data(), head.size());
    const std::vector<char> chunk(1 << 20, '0');
    for (std::size_t sent = 0; sent < zeros;) {
        const ssize_t n = ::write(fd, chunk.data(), std::min(chunk.size(), zeros - sent));
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    timeval timeout{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(n));
        const auto headEnd = answer.find("\r\n\r\n");
        if (headEnd == std::string::npos) continue;
        const auto length = answer.find("Content-Length: ");
        if (length == std::string::npos || length > headEnd) break;
        if (answer.size() >= headEnd + 4 + std::stoul(answer.substr(length + 16))) break;
    }
    ::close(fd);
    return answer;
}

// Sends `head`, reads the answer, then offers `zeros` body bytes: answers how many the server took
// before it closed the connection.
std::size_t bytesTakenAfterTheAnswer(int port, const std::string& head, std::size_t zeros) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return zeros;
    (void)!::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    timeval timeout{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    char buffer[4096];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    const std::vector<char> chunk(1 << 20, '0');
    std::size_t sent = 0;
    while (sent < zeros) {
        const ssize_t n = ::send(fd, chunk.data(), std::min(chunk.size(), zeros - sent), MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return sent;
}

std::string postHead(const ServerFixture& f, const std::string& path, std::size_t length) {
    return "POST " + path + " HTTP/1.1\r\nHost: " + f.host() + "\r\nAuthorization: Bearer " + TOKEN +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(length) +
           "\r\nConnection: close\r\n\r\n";
}

TEST(BrowserServer, BodiesAreCappedAboveTheLargestBackup) {
    ServerFixture f;
    const auto answer = rawExchange(f.port, postHead(f, "/api/invoke", MAX_REQUEST_BODY + 1), MAX_REQUEST_BODY + 1);
    EXPECT_EQ(answer.substr(0, answer.find("\r\n")), "HTTP/1.1 413 Payload Too Large");
    EXPECT_GE(MAX_REQUEST_BODY, 200u * 1000u * 1000u + 1024u);
    // A 2 MB argument goes through whole.
    const std::string big(2 * 1024 * 1024, 'x');
    const auto res = f.post("/api/invoke", {{"command", "get_record"},
                                            {"args", {{"table", "products"}, {"id", 1}, {"padding", big}}}});
    EXPECT_EQ(res->status, 200);
}

TEST(BrowserServer, DocumentsComeAsDownloads) {
    ServerFixture f;
    const auto res = f.post("/api/document", {{"command", "sample_document"}});
    ASSERT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(res->body, std::string("%PDF\0\xff", 6));
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/pdf");
    const std::string body = R"({"command":"sample_document"})";
    const auto raw = rawExchange(f.port, postHead(f, "/api/document", body.size()) + body);
    EXPECT_NE(raw.find("\r\nContent-Disposition: attachment; filename=\"Facture_FAC-000012_A4 ____.pdf\"; "
                       "filename*=UTF-8''Facture_FAC-000012_A4%20%22%C3%A9%22.pdf\r\n"),
              std::string::npos)
        << raw;

    EXPECT_EQ(f.post("/api/document", {{"command", "app_info"}})->status, 400);
    EXPECT_EQ(f.post("/api/document", {{"command", "save_document"}, {"args", {{"command", "sample_document"}}}})->status, 400);
}

TEST(BrowserServer, ServesThePageWithTheShellForUnknownPaths) {
    ServerFixture f;
    const std::pair<const char*, const char*> cases[] = {
        {"/", SHELL}, {"/?token=abc", SHELL}, {"/ventes/123", SHELL}, {"/assets/index-3f2a.js", "console.log('page');"}};
    for (const auto& [path, body] : cases) {
        const auto res = f.client().Get(path);
        ASSERT_EQ(res->status, 200) << path;
        EXPECT_EQ(res->body, body) << path;
    }
    EXPECT_EQ(f.client().Get("/assets/index-3f2a.js")->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
}

// `depth` arrays around `inner`: 100,000 levels are 200 KB of text.
std::string nested(std::size_t depth, std::string_view inner = "1") {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

// Catches: a body nested 100,000 levels deep overflowing the stack while the value is copied or
// printed (the argument checks print a wrong element), killing the process.
TEST(BrowserServer, DeeplyNestedBodiesAreRefusedAndTheServerLivesOn) {
    ServerFixture f;
    const std::string deep = nested(100'000);
    const std::string bodies[] = {
        R"({"command":"app_info","args":{"x":)" + deep + "}}",
        R"({"command":"delete_stock_entries","args":{"ids":)" + nested(100'000, "[\"x\"]") + "}}",
        R"({"command":"read_records","args":{"table":"products","index":"name","equals":)" + deep + "}}",
        R"({"command":"app_info","args":{"x":)" + nested(MAX_JSON_DEPTH) + "}}",
        deep,
    };
    for (const auto& body : bodies) {
        const auto res = f.client().Post("/api/invoke", {{"Authorization", "Bearer " + TOKEN}}, body, "application/json");
        ASSERT_TRUE(res) << body.substr(0, 60);
        EXPECT_EQ(res->status, 400) << body.substr(0, 60);
        const json answer = json::parse(res->body);
        EXPECT_EQ(answer["kind"], "argument");
        EXPECT_NE(answer["error"].get<std::string>().find("nesting"), std::string::npos) << answer.dump();
    }
    // Just under the limit is still a request like any other.
    const auto shallow = f.client().Post("/api/invoke", {{"Authorization", "Bearer " + TOKEN}},
                                         R"({"command":"app_info","args":{"x":)" + nested(MAX_JSON_DEPTH - 2) + "}}",
                                         "application/json");
    EXPECT_EQ(shallow->status, 200) << shallow->body;
}

// Catches: a number too large for a double answering 500 with an empty body and the parser's
// exception text in a response header; and refusals the library makes itself (too large, no
// such address) answering without the JSON error.
TEST(BrowserServer, EveryFailureIsAJsonErrorWithNothingInTheHeaders) {
    ServerFixture f;
    struct Case {
        std::string head;
        std::string body;
        int status;
        const char* text;  // part of the JSON error
    };
    const std::string number = R"({"command":"enter_product","args":{"quantity":1e400}})";
    const Case cases[] = {
        {postHead(f, "/api/invoke", number.size()), number, 400, "number overflow"},
        {postHead(f, "/api/invoke", 4), "[1,2", 400, "not readable JSON"},
        {postHead(f, "/api/nowhere", 2), "{}", 404, "no such address"},
        {postHead(f, "/api/invoke", MAX_REQUEST_BODY + 1), "", 413, "larger than the server accepts"},
    };
    for (const auto& c : cases) {
        const std::string answer = rawExchange(f.port, c.head + c.body);
        const auto headEnd = answer.find("\r\n\r\n");
        ASSERT_NE(headEnd, std::string::npos) << answer;
        const std::string head = answer.substr(0, headEnd);
        EXPECT_EQ(head.substr(0, 12), "HTTP/1.1 " + std::to_string(c.status)) << head;
        EXPECT_EQ(head.find("EXCEPTION"), std::string::npos) << head;
        EXPECT_NE(head.find("Content-Type: application/json"), std::string::npos) << head;
        const auto length = std::stoul(head.substr(head.find("Content-Length: ") + 16));
        std::string body = answer.substr(headEnd + 4);
        body.resize(std::min(body.size(), length));
        const json error = json::parse(body);
        EXPECT_EQ(error["kind"], "argument") << body;
        EXPECT_NE(error["error"].get<std::string>().find(c.text), std::string::npos) << body;
    }
}

// Catches: a body without a valid token (or not JSON) being read whole before the refusal —
// 200 MB took 2 s and 250 MB of memory. Here the body never comes: the answer must not wait for it.
TEST(BrowserServer, RefusalsComeFromTheHeadersWithoutWaitingForTheBody) {
    ServerFixture f;
    const std::string length = std::to_string(200u * 1000u * 1000u);
    struct Case {
        std::string head;
        const char* status;
    };
    const Case cases[] = {
        {"POST /api/invoke HTTP/1.1\r\nHost: " + f.host() + "\r\nAuthorization: Bearer " + TOKEN.substr(1) +
             "x\r\nContent-Type: application/json\r\nContent-Length: " + length + "\r\n\r\n",
         "HTTP/1.1 401"},
        {"POST /api/document HTTP/1.1\r\nHost: " + f.host() +
             "\r\nContent-Type: application/json\r\nContent-Length: " + length + "\r\n\r\n",
         "HTTP/1.1 401"},
        {"POST /api/invoke HTTP/1.1\r\nHost: " + f.host() + "\r\nAuthorization: Bearer " + TOKEN +
             "\r\nContent-Type: text/plain\r\nContent-Length: " + length + "\r\n\r\n",
         "HTTP/1.1 415"},
        {"POST /api/invoke HTTP/1.1\r\nHost: evil.example\r\nContent-Length: " + length + "\r\n\r\n",
         "HTTP/1.1 403"},
    };
    for (const auto& c : cases) {
        const std::string answer = rawExchange(f.port, c.head);
        EXPECT_EQ(answer.substr(0, 12), c.status) << c.head << " → " << answer;
        EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    }
    // Once refused, the body is not read after all (as the next request on the connection).
    EXPECT_LT(bytesTakenAfterTheAnswer(f.port, cases[0].head, 200u * 1000u * 1000u), 200u * 1000u * 1000u);
}

// Catches: a body sent without its length (chunked, or with no Content-Length at all) refused
// as "larger than the server accepts", or read to its end whatever its size, instead of being
// told in French what is wrong.
TEST(BrowserServer, BodiesWithoutTheirLengthAreRefusedBeforeBeingRead) {
    ServerFixture f;
    const auto head = [&](const std::string& method, const std::string& path, const std::string& length) {
        return method + " " + path + " HTTP/1.1\r\nHost: " + f.host() + "\r\nAuthorization: Bearer " + TOKEN +
               "\r\nContent-Type: application/json\r\n" + length + "\r\n";
    };
    const std::string chunked = "Transfer-Encoding: chunked\r\n";
    const std::string requests[] = {
        head("POST", "/api/invoke", chunked),
        head("POST", "/api/invoke", chunked + "Content-Length: 2\r\n"),
        head("POST", "/api/document", chunked),
        head("POST", "/api/backup/check", chunked),
        head("GET", "/", chunked),
        head("POST", "/api/invoke", ""),
        head("POST", "/api/backup/restore", ""),
    };
    for (const auto& request : requests) {
        // The body never comes: the answer must not wait for it.
        const std::string answer = rawExchange(f.port, request);
        ASSERT_EQ(answer.substr(0, 12), "HTTP/1.1 411") << request << " → " << answer;
        EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
        const json error = json::parse(answer.substr(answer.find("\r\n\r\n") + 4));
        EXPECT_EQ(error["kind"], "argument");
        EXPECT_NE(error["error"].get<std::string>().find("longueur de son contenu (Content-Length)"),
                  std::string::npos) << error.dump();
    }
}

// Sends each request of `requests` in turn over one connection, reading each answer whole before
// the next request; answers the status lines, and stops early when the server closes.
std::vector<std::string> exchangeOverOneConnection(int port, const std::vector<std::string>& requests) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<std::string> statuses;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return statuses;
    timeval timeout{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    for (const auto& request : requests) {
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0) break;
        std::string answer;
        char buffer[4096];
        bool whole = false;
        for (ssize_t n; !whole && (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            answer.append(buffer, static_cast<std::size_t>(n));
            const auto headEnd = answer.find("\r\n\r\n");
            const auto length = answer.find("Content-Length: ");
            whole = headEnd != std::string::npos && length < headEnd &&
                    answer.size() >= headEnd + 4 + std::stoul(answer.substr(length + 16));
        }
        if (!whole) break;
        statuses.push_back(answer.substr(0, answer.find("\r\n")));
    }
    ::close(fd);
    return statuses;
}

// Catches: a new connection for every request (on loopback the way there cost a keystroke most
// of its time), and a connection kept after a refusal whose body was never read, which would
// then be taken for the next request.
TEST(BrowserServer, ConnectionsCarrySeveralRequestsUntilARefusal) {
    ServerFixture f;
    const std::string body = R"({"command":"app_info"})";
    auto command = postHead(f, "/api/invoke", body.size()) + body;
    command.erase(command.find("Connection: close\r\n"), 19);
    const std::string page = "GET /ventes/123 HTTP/1.1\r\nHost: " + f.host() + "\r\n\r\n";
    const std::string refused = "POST /api/invoke HTTP/1.1\r\nHost: " + f.host() +
                                "\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    const std::size_t before = f.server->acceptedConnections();
    const auto statuses = exchangeOverOneConnection(f.port, {command, page, command, refused, command});
    const std::vector<std::string> expected = {"HTTP/1.1 200 OK", "HTTP/1.1 200 OK", "HTTP/1.1 200 OK",
                                               "HTTP/1.1 401 Unauthorized"};
    EXPECT_EQ(statuses, expected);
    EXPECT_EQ(f.server->acceptedConnections() - before, 1u);

    // The client library as a browser uses it: one connection for a run of commands.
    auto client = f.client();
    client.set_keep_alive(true);
    const std::size_t kept = f.server->acceptedConnections();
    for (int i = 0; i < 5; ++i) {
        const auto res = client.Post("/api/invoke", {{"Authorization", "Bearer " + TOKEN}}, body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
    EXPECT_EQ(f.server->acceptedConnections() - kept, 1u);
}

// Catches: Brotli or gzip on loopback answers (Chromium accepts both even on 127.0.0.1, and
// compressing 5 MB of JSON took 9 s).
TEST(BrowserServer, AnswersAreNeverCompressed) {
    ServerFixture f;
    const httplib::Headers accepting{{"Accept-Encoding", "br, gzip, deflate"}, {"Authorization", "Bearer " + TOKEN}};
    std::vector<httplib::Result> answers;
    answers.push_back(f.client().Post("/api/invoke", accepting, R"({"command":"app_info"})", "application/json"));
    answers.push_back(f.client().Get("/", accepting));
    answers.push_back(f.client().Get("/assets/index-3f2a.js", accepting));
    for (const auto& res : answers) {
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_FALSE(res->has_header("Content-Encoding")) << res->get_header_value("Content-Encoding");
    }
    EXPECT_EQ(json::parse(answers[0]->body)["name"], "ZUZORIZ KORALIS");
}

// Catches: a document's bytes answered through /api/invoke as an object holding a JSON array of
// numbers instead of base64 text.
TEST(BrowserServer, BinaryValuesAnswerAsBase64) {
    ServerFixture f;
    const auto res = f.post("/api/invoke", {{"command", "sample_document"}});
    ASSERT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(json::parse(res->body)["bytes"], "JVBERgD/");
}

// An event stream held open until the server ends it; tells whether it was served.
struct HeldStream {
    std::promise<int> status;
    std::thread thread;

    HeldStream(const ServerFixture& f) {
        thread = std::thread([this, &f] {
            auto c = f.client();
            c.set_read_timeout(120);
            bool told = false;
            const auto res = c.Get(("/api/events?token=" + TOKEN).c_str(), [&](const char*, std::size_t) {
                if (!told) status.set_value(200), told = true;
                return true;
            });
            if (!told) status.set_value(res ? res->status : -1);
        });
    }
    ~HeldStream() { thread.join(); }
};

// Connections held open against the server: event streams and idle kept-alive clients. However
// the test ends, the server stops first, which ends every stream it holds.
struct HeldConnections {
    ServerFixture& f;
    std::vector<std::unique_ptr<HeldStream>> streams;
    std::vector<std::unique_ptr<httplib::Client>> idle;
    ~HeldConnections() { f.server->stop(); }

    // The new stream's status, or -1 when it was not served within `wait`.
    int openStream(std::chrono::seconds wait) {
        streams.push_back(std::make_unique<HeldStream>(f));
        auto served = streams.back()->status.get_future();
        return served.wait_for(wait) == std::future_status::ready ? served.get() : -1;
    }
    // Whether a new connection, kept alive after its first page, got that page.
    bool openIdle() {
        idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", f.port));
        idle.back()->set_keep_alive(true);
        idle.back()->set_read_timeout(10);
        const auto page = idle.back()->Get("/");
        return page && page->status == 200;
    }
};

// Catches: open tabs' event streams (and idle keep-alive connections) holding every connection
// thread, so that the next command waits for ever.
TEST(BrowserServer, StreamsNeverStarveCommands) {
    ServerFixture f;
    HeldConnections held{f};
    for (std::size_t i = 0; i < MAX_EVENT_STREAMS; ++i) ASSERT_EQ(held.openStream(std::chrono::seconds(10)), 200) << "stream " << i;
    // Idle keep-alive connections on top, as a browser leaves them.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(held.openIdle()) << "idle connection " << i << " got no page";
    const auto command = f.post("/api/invoke", {{"command", "app_info"}});
    ASSERT_TRUE(command) << "the command got no answer";
    EXPECT_EQ(command->status, 200);

    // One stream too many is refused, not left to hold a thread.
    const auto refused = f.client().Get(("/api/events?token=" + TOKEN).c_str());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(json::parse(refused->body)["kind"], "internal");
}

// Catches: idle kept-alive connections filling every connection thread, so that a new tab's
// event stream and the next command wait until one of them times out.
TEST(BrowserServer, AFullPoolStillAnswersStreamsAndCommands) {
    ServerFixture f;
    HeldConnections held{f};
    for (std::size_t i = 0; i + 1 < MAX_EVENT_STREAMS; ++i) ASSERT_EQ(held.openStream(std::chrono::seconds(10)), 200) << "stream " << i;
    // Every other thread the pool may start is held by an idle kept-alive connection.
    for (std::size_t i = MAX_EVENT_STREAMS - 1; i < MAX_CONNECTIONS; ++i) ASSERT_TRUE(held.openIdle()) << "idle connection " << i;
    // Idle connections wait five seconds for their next request: these must not.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(held.openStream(std::chrono::seconds(3)), 200) << "the last stream";
    const auto command = f.post("/api/invoke", {{"command", "app_info"}});
    ASSERT_TRUE(command);
    EXPECT_EQ(command->status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(BrowserServer, EventStreamCarriesTheChangedTables) {
    ServerFixture f;
    std::promise<void> connected;
    std::promise<std::string> firstEvent;
    std::thread listener([&] {
        auto c = f.client();
        std::string received;
        bool sawHello = false, sawEvent = false;
        c.Get(("/api/events?token=" + TOKEN).c_str(), [&](const char* data, std::size_t size) {
            received.append(data, size);
            if (!sawHello && received.find("\n\n") != std::string::npos) {
                sawHello = true;
                connected.set_value();
            }
            const auto at = received.find("data: ");
            if (at != std::string::npos && received.find("\n\n", at) != std::string::npos) {
                sawEvent = true;
                firstEvent.set_value(received.substr(at, received.find("\n\n", at) + 2 - at));
                return false;
            }
            return true;
        });
        if (!sawHello) connected.set_value();
        if (!sawEvent) firstEvent.set_value("no event: " + received);
    });
    ASSERT_EQ(connected.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(f.post("/api/invoke", {{"command", "touch_products"}})->status, 200);
    auto event = firstEvent.get_future();
    ASSERT_EQ(event.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(event.get(), "data: {\"tables\":[\"products\"]}\n\n");
    listener.join();
}

}  // namespace
}  // namespace koralis::host::testing
