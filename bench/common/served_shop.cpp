/*
 * Starts a koralis server as a child process and talks to it over HTTP. The constructor forks and
 * execs the binary with port 0, then reads the first line the child prints to learn its port and
 * token; the destructor stops and reaps it. HttpClient keeps one httplib client that posts each
 * command with the token as bearer and also reads the event stream.
 */
#include "bench/common/served_shop.h"

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace koralis::bench {

// The benchmarks live in <build>/bench; the executable in <build>.
std::filesystem::path koralisBinary() {
    // /proc/self/exe names the running benchmark, <build>/bench/<name>, so two parents up is
    // <build>.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "koralis";
}

ServedShop::ServedShop(const std::filesystem::path& dir, const std::filesystem::path& koralis) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    // In the child only: its stdout becomes the pipe's write end, so the printed address reaches
    // the parent. If exec fails, _exit(127) ends the child without running the handlers it
    // inherited from the parent.
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        const std::string binary = koralis.string();
        const std::string folder = dir.string();
        execl(binary.c_str(), binary.c_str(), "--serve", "--port", "0", "--data-dir", folder.c_str(), nullptr);
        _exit(127);
    }
    // The parent drops its write end, so a child that ends before printing gives end of file and
    // an empty line instead of a read that blocks.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    std::smatch match;
    if (!std::regex_search(line, match, std::regex(R"(127\.0\.0\.1:(\d+)/\?token=([0-9a-f]+))"))) {
        throw std::runtime_error("koralis --serve printed: " + line);
    }
    port_ = std::stoi(match[1]);
    token_ = match[2];
}

ServedShop::~ServedShop() {
    // waitpid reaps the child so that no zombie is left behind.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

double ServedShop::pssMb() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/smaps_rollup");
    std::string key;
    double kb = 0;
    // The same scan as procKb in measure.cpp: it answers 0 when the process or its Pss line is
    // gone.
    while (in >> key) {
        if (key == "Pss:") {
            in >> kb;
            break;
        }
        in.ignore(1 << 20, '\n');
    }
    return kb / 1024;
}

double ServedShop::cpuMs() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(in, line);
    // The fields after the command's name, which may hold spaces: state is the first.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state … cmajflt
    double user = 0, system = 0;
    // These are utime and stime in clock ticks: 250 ticks at 100 per second read as 2500 ms.
    fields >> user >> system;
    return (user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct HttpClient::Impl {
    Impl(int port, std::string t) : http("127.0.0.1", port), origin("http://127.0.0.1:" + std::to_string(port)), token(std::move(t)) {
        // As a browser does: it accepts compressed answers, keeps its connection for the next
        // request when the server lets it, and sends a request's head and body without waiting
        // in between (on a kept connection Nagle's rule would hold the body for the server's
        // delayed acknowledgement of the head: 40 ms).
        http.set_default_headers({{"Accept-Encoding", "gzip, deflate, br"}, {"Origin", origin}});
        http.set_decompress(true);
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
    }
    httplib::Client http;
    std::string origin;
    std::string token;
};

HttpClient::HttpClient(const ServedShop& server) : impl_(std::make_unique<Impl>(server.port(), server.token())) {}
HttpClient::~HttpClient() = default;

nlohmann::json HttpClient::invoke(const std::string& command, const nlohmann::json& args) {
    return nlohmann::json::parse(invokeText(command, args));
}

std::string HttpClient::invokeText(const std::string& command, const nlohmann::json& args) {
    auto answer = impl_->http.Post("/api/invoke", {{"Authorization", "Bearer " + impl_->token}},
                                         nlohmann::json{{"command", command}, {"args", args}}.dump(), "application/json");
    // A transport failure gives no answer and prints status -1; any status other than 200 also
    // ends the process.
    if (!answer || answer->status != 200) {
        std::fprintf(stderr, "%s failed: %d %s\n", command.c_str(), answer ? answer->status : -1,
                     answer ? answer->body.c_str() : "");
        std::exit(1);
    }
    return std::move(answer->body);
}

void HttpClient::listen(const std::function<bool(const std::vector<std::string>& tables)>& onEvent) {
    std::string pending;
    // With an hour's read timeout, a quiet stream stays open between notices.
    impl_->http.set_read_timeout(std::chrono::hours(1));
    impl_->http.Get("/api/events?token=" + impl_->token, [&](const char* data, std::size_t length) {
        // Chunks can split or join events, so text waits in pending until a whole event has
        // arrived.
        pending.append(data, length);
        // One notice per "data: [...]" line, ended by a blank line.
        for (auto end = pending.find("\n\n"); end != std::string::npos; end = pending.find("\n\n")) {
            const std::string event = pending.substr(0, end);
            pending.erase(0, end + 2);
            const auto at = event.find("data: ");
            if (at == std::string::npos) continue;
            // Parsed without exceptions, so a malformed payload is skipped instead of ending the
            // listener.
            const auto tables = nlohmann::json::parse(event.substr(at + 6), nullptr, false);
            if (tables.is_discarded()) continue;
            std::vector<std::string> names;
            // Takes either an object with a tables array or a bare array; names that are not
            // strings are dropped.
            const auto& list = tables.is_object() && tables.contains("tables") ? tables["tables"] : tables;
            if (list.is_array()) {
                for (const auto& name : list) {
                    if (name.is_string()) names.push_back(name.get<std::string>());
                }
            }
            // Returning false from the content receiver cancels the GET, and that is how listen
            // returns.
            if (!onEvent(names)) return false;
        }
        return true;
    });
}

}  // namespace koralis::bench
