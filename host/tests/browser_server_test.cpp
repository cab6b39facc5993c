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
        if (answer.find("\r\n\r\n") != std::string::npos) break;
    }
    ::close(fd);
    return answer;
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
