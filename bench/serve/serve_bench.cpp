// The stock screen over `koralis --serve`, as a browser sees it: from the process start to its
// first answer, the screen's first answer and a keystroke of "iphone 15 pro" measured from send
// to last byte, and the server's memory (PSS) after that workload. The shop is the large one of
// bench/common/shop_data.h, made once in a temp folder (or KORALIS_BENCH_DIR).
//
// Run: build/bench/bench_serve   (it starts build/koralis itself)
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>

#include "bench/common/measure.h"
#include "bench/common/shop_data.h"
#include "core/api/application.h"

using namespace koralis;
using namespace koralis::bench;
using Clock = std::chrono::steady_clock;

namespace {

struct Server {
    pid_t pid = -1;
    int port = 0;
    std::string token;
};

std::filesystem::path koralisBinary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "koralis";
}

// Starts `koralis --serve` on the folder and reads the address it prints.
Server start(const std::filesystem::path& dir) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    Server server;
    server.pid = fork();
    if (server.pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        const std::string binary = koralisBinary().string();
        const std::string folder = dir.string();
        execl(binary.c_str(), binary.c_str(), "--serve", "--port", "0", "--data-dir", folder.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    std::smatch match;
    if (!std::regex_search(line, match, std::regex(R"(127\.0\.0\.1:(\d+)/\?token=([0-9a-f]+))"))) {
        throw std::runtime_error("koralis --serve printed: " + line);
    }
    server.port = std::stoi(match[1]);
    server.token = match[2];
    return server;
}

void stop(const Server& server) {
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
}

double pssMb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    double kb = 0;
    while (in >> key) {
        if (key == "Pss:") {
            in >> kb;
            break;
        }
        in.ignore(1 << 20, '\n');
    }
    return kb / 1024;
}

class Client {
public:
    explicit Client(const Server& server) : http_("127.0.0.1", server.port), token_(server.token) {
        // As a browser does: it accepts compressed answers.
        http_.set_default_headers({{"Accept-Encoding", "gzip, deflate, br"},
                                   {"Origin", "http://127.0.0.1:" + std::to_string(server.port)}});
        http_.set_decompress(true);
    }
    void invoke(const std::string& command, const nlohmann::json& args) {
        const auto answer = http_.Post("/api/invoke", {{"Authorization", "Bearer " + token_}},
                                       nlohmann::json{{"command", command}, {"args", args}}.dump(), "application/json");
        if (!answer || answer->status != 200) {
            std::fprintf(stderr, "%s failed: %d\n", command.c_str(), answer ? answer->status : -1);
            std::exit(1);
        }
    }

private:
    httplib::Client http_;
    std::string token_;
};

void openStockScreen(Client& client) {
    client.invoke("stock_products", {{"search", ""}, {"offset", 0}, {"limit", 100}});
    client.invoke("stock_totals", nlohmann::json::object());
    client.invoke("stock_entry_history", {{"search", ""}});
    client.invoke("custom_unit_names", nlohmann::json::object());
}

}  // namespace

int main() {
    const char* reuse = std::getenv("KORALIS_BENCH_DIR");
    const auto dir = reuse ? std::filesystem::path(reuse)
                           : std::filesystem::temp_directory_path() /
                                 ("koralis-bench-serve-" + std::to_string(std::random_device{}()));
    if (!reuse) {
        std::filesystem::create_directories(dir);
        Application app(dir);
        std::printf("%s\n", describe(LARGE_SHOP, fillShop(app.store(), LARGE_SHOP)).c_str());
    }
    const auto started = Clock::now();
    const Server server = start(dir);
    {
        Client client(server);
        client.invoke("stock_products", {{"search", ""}, {"offset", 0}, {"limit", 100}});
        report("start of koralis --serve to its first answer (large shop)",
               std::chrono::duration<double, std::milli>(Clock::now() - started).count(), "ms", 300);
        measure("stock screen, first answer over HTTP", 9, [&] { openStockScreen(client); }, 400);
        const std::string typed = "iphone 15 pro";
        double slowest = 0;
        for (std::size_t n = 1; n <= typed.size(); ++n) {
            const auto timing = measure("  keystroke \"" + typed.substr(0, n) + "\" over HTTP", 7, [&] {
                client.invoke("stock_products", {{"search", typed.substr(0, n)}, {"offset", 0}, {"limit", 100}});
            });
            slowest = std::max(slowest, timing.medianMs);
        }
        report("slowest keystroke over HTTP", slowest, "ms", 25);
        report("server memory (PSS) after the stock workload", pssMb(server.pid), "MB", 300);
    }
    stop(server);
    if (!reuse) std::filesystem::remove_all(dir);
}
