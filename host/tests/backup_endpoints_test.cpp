// The browser's backup download and uploads over real HTTP on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include <httplib.h>

#include "host/server/backup_endpoints.h"
#include "host/server/browser_server.h"
#include "host/tests/host_fixture.h"
#include "host/tests/page_fixture.h"

namespace koralis::host::testing {
namespace {

using nlohmann::json;

const std::string KEY = std::string(64, 'c');

// A shop with a few records behind a running server.
struct ShopServer {
    TempDir data;
    Application app{data.path()};
    FixturePage page = shopPage();
    BrowserServer server{app, page.files(), KEY};
    int port = server.bind(0);
    std::thread thread{[this] { server.run(); }};

    ShopServer() {
        app.store().transact([](WriteTx& tx) {
            tx.insert("contacts",
                      {{"name", "Rasoa « Hanta »"}, {"type", "CLIENT"}, {"balance", 0.5}});
            tx.insert("products", {{"name", "iPhone 15"}, {"buyPrice", 3900000}});
        });
        httplib::Client probe("127.0.0.1", port);
        for (int i = 0; i < 200 && !probe.Get("/"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~ShopServer() {
        server.stop();
        thread.join();
    }

    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(10);
        return c;
    }
    httplib::Headers withKey() const { return {{"Authorization", "Bearer " + KEY}}; }
    httplib::Result upload(const std::string& path, const std::string& file) const {
        return client().Post(path.c_str(), withKey(), file, "application/json");
    }
};

// Sends only a request's head and answers the status line the server gives back, without any
// byte of the body ever sent.
std::string statusBeforeAnyBody(int port, const std::string& head) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return "connect failed";
    (void)!::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string answer;
    char buffer[4096];
    for (ssize_t n;
         answer.find("\r\n") == std::string::npos && (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer.substr(0, answer.find("\r\n"));
}

// Catches: a download that is not the shop's document in the page's layout, or not a download.
TEST(BackupEndpoints, TheDownloadIsTheShopsBackup) {
    ShopServer shop;
    const auto res = shop.client().Get("/api/backup", shop.withKey());
    ASSERT_EQ(res->status, 200) << res->body;
    EXPECT_TRUE(res->get_header_value("Content-Disposition")
                    .starts_with("attachment; filename=\"MAGASIN_KORALIS_sauvegarde_"));
    EXPECT_FALSE(res->has_header("Content-Encoding"));
    const json document = json::parse(res->body);
    EXPECT_EQ(document["appCode"], "MAGASIN_KORALIS");
    EXPECT_EQ(document["tables"]["contacts"][0]["name"], "Rasoa « Hanta »");
    EXPECT_TRUE(res->body.starts_with(
        "{\n  \"appCode\": \"MAGASIN_KORALIS\",\n  \"backupVersion\": 1,\n  \"exportedAt\""));
    EXPECT_EQ(shop.client().Get("/api/backup")->status, 401);
}

// Catches: a check that changes the shop, or a restore whose upload is not what ends in the shop.
TEST(BackupEndpoints, AnUploadIsCheckedThenRestored) {
    ShopServer shop;
    const std::string file =
        "\xEF\xBB\xBF" +
        json{{"appCode", "ORVANE_LUMIS"},
             {"backupVersion", 1.0},
             {"exportedAt", "2025-12-14T09:05:07.123Z"},
             {"tables", {{"products", json::array({{{"id", 8}, {"name", "Pixel 8"}}})}}}}
            .dump(2);
    const auto checked = shop.upload("/api/backup/check", file);
    ASSERT_EQ(checked->status, 200) << checked->body;
    EXPECT_EQ(json::parse(checked->body)["exportedAt"], "2025-12-14T09:05:07.123Z");
    EXPECT_EQ(json::parse(checked->body)["records"]["products"], 1);
    EXPECT_EQ(shop.app.store().count("contacts"), 1);

    const auto restored = shop.upload("/api/backup/restore", file);
    ASSERT_EQ(restored->status, 200) << restored->body;
    EXPECT_EQ(json::parse(restored->body)["restored"]["products"], 1);
    EXPECT_EQ(shop.app.store().count("contacts"), 0);
    EXPECT_EQ(shop.app.store().get("products", 8).value()["name"], "Pixel 8");
}

// Catches: refusals that are not the user's French texts, or a refused upload that touched the
// shop.
TEST(BackupEndpoints, FilesThatAreNotBackupsAreRefusedForTheUserToRead) {
    ShopServer shop;
    const std::pair<std::string, const char*> cases[] = {
        {R"({"appCode":"AUTRE","backupVersion":1,"tables":{}})",
         "Ce fichier n’est pas une sauvegarde ZUZORIZ KORALIS valide."},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{"sales":[{"id":1,}]}})",
         "Fichier de sauvegarde illisible"},
        {"", "Fichier de sauvegarde illisible : le fichier est vide."},
    };
    for (const auto& [file, text] : cases) {
        for (const char* path : {"/api/backup/check", "/api/backup/restore"}) {
            const auto res = shop.upload(path, file);
            ASSERT_EQ(res->status, 422) << path << ' ' << file;
            EXPECT_EQ(json::parse(res->body)["kind"], "user");
            EXPECT_TRUE(json::parse(res->body)["error"].get<std::string>().starts_with(text))
                << res->body;
        }
    }
    EXPECT_EQ(shop.app.store().count("contacts"), 1);
}

// Catches: a body read (up to two gigabytes) before the token or the size is looked at, or the
// backups' larger cap given to every command (with a length or without one).
TEST(BackupEndpoints, TheTokenAndTheSizeAreCheckedBeforeTheBody) {
    ShopServer shop;
    const auto head = [&](const std::string& path, const std::string& key, std::size_t length) {
        return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(shop.port) +
               "\r\nAuthorization: Bearer " + key +
               "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(length) +
               "\r\n\r\n";
    };
    const std::size_t large = std::size_t{1} << 30;
    EXPECT_EQ(statusBeforeAnyBody(shop.port, head("/api/backup/restore", "mauvaise", large)),
              "HTTP/1.1 401 Unauthorized");
    EXPECT_EQ(
        statusBeforeAnyBody(shop.port, head("/api/backup/restore", KEY, MAX_BACKUP_UPLOAD + 1)),
        "HTTP/1.1 413 Payload Too Large");
    EXPECT_EQ(statusBeforeAnyBody(shop.port, head("/api/invoke", KEY, MAX_REQUEST_BODY + 1)),
              "HTTP/1.1 413 Payload Too Large");
    // Without a length a command's body could grow to the backups' cap.
    EXPECT_EQ(statusBeforeAnyBody(shop.port, "POST /api/invoke HTTP/1.1\r\nHost: 127.0.0.1:" +
                                                 std::to_string(shop.port) + "\r\nAuthorization: Bearer " + KEY +
                                                 "\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"),
              "HTTP/1.1 411 Length Required");
    EXPECT_EQ(shop.app.store().count("contacts"), 1);
}

}  // namespace
}  // namespace koralis::host::testing
