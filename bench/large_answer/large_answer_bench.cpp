// The browser mode under a large answer, through the real process (`koralis --serve`):
// read_records of 100,000 products asked by a client that accepts Brotli, as Chromium does — how
// long it takes, that it comes uncompressed, and whether the memory it took goes back to the
// system afterwards. Usage: bench_large_answer [KORALIS_BINARY]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "bench/common/measure.h"
#include "bench/common/shop_data.h"
#include "core/api/application.h"

namespace fs = std::filesystem;
using namespace koralis;

namespace {

// A shop whose product list alone is large: one product per serial-numbered phone.
constexpr bench::ShopSize MANY_PRODUCTS{"100,000 products", 100'000, 100'000, 1'000, 1'000, 100, 100};

struct Answer {
    std::string head;
    std::size_t bodyBytes = 0;
    double ms = 0;
};

// One POST over a plain socket; the server ends every connection after its answer.
Answer post(int port, const std::string& token, const std::string& body) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect to koralis --serve");
    }
    const std::string request = "POST /api/invoke HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                "\r\nAuthorization: Bearer " + token +
                                "\r\nContent-Type: application/json\r\nAccept-Encoding: gzip, deflate, br\r\n"
                                "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    const auto start = std::chrono::steady_clock::now();
    (void)!::write(fd, request.data(), request.size());
    std::string received;
    char buffer[1 << 16];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    Answer answer;
    answer.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto headEnd = received.find("\r\n\r\n");
    answer.head = received.substr(0, headEnd);
    answer.bodyBytes = headEnd == std::string::npos ? 0 : received.size() - headEnd - 4;
    return answer;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path binary = argc > 1 ? fs::path(argv[1]) : fs::canonical("/proc/self/exe").parent_path().parent_path() / "koralis";
    const fs::path dir = fs::temp_directory_path() / ("koralis-bench-large-answer-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        Application app(dir);
        const auto made = bench::fillShop(app.store(), MANY_PRODUCTS);
        std::printf("%s\n", bench::describe(MANY_PRODUCTS, made).c_str());
    }

    int out[2];
    if (pipe(out) != 0) return 1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        execl(binary.c_str(), binary.c_str(), "--serve", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string line;
    for (char c; ::read(out[0], &c, 1) == 1 && c != '\n';) line += c;
    std::smatch match;
    if (!std::regex_match(line, match, std::regex(R"(http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]{64}))"))) {
        std::fprintf(stderr, "bench_large_answer: koralis --serve printed %s\n", line.c_str());
        return 1;
    }
    const int port = std::stoi(match[1]);
    const std::string token = match[2];

    post(port, token, R"({"command":"app_info"})");
    const bench::Memory start = bench::memoryOf(pid);
    bench::report("resident memory before, after one small answer", start.residentMb, "MB");
    bench::Memory settled;
    for (int round = 1; round <= 3; ++round) {
        const Answer answer = post(port, token, R"({"command":"read_records","args":{"table":"products"}})");
        const bool compressed = answer.head.find("Content-Encoding") != std::string::npos;
        std::printf("read_records of 100,000 products, round %d: %.1f MB in %.0f ms, %s; peak resident %.1f MB\n",
                    round, static_cast<double>(answer.bodyBytes) / 1e6, answer.ms,
                    compressed ? "COMPRESSED" : "uncompressed", bench::memoryOf(pid).peakMb);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        settled = bench::memoryOf(pid);
        std::printf("  resident a second later %.1f MB (own %.1f MB, mapped files %.1f MB), proportional %.1f MB\n",
                    settled.residentMb, settled.anonymousMb, settled.fileMb, settled.proportionalMb);
    }
    // The answers' memory is the process's own; the data file's pages, read through its map, stay
    // in the system's cache whoever reads them.
    bench::report("own memory kept after three large answers", settled.anonymousMb - start.anonymousMb, "MB", 48.0);
    bench::report("  data file pages mapped since the start", settled.fileMb - start.fileMb, "MB");

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    fs::remove_all(dir);
    return 0;
}
