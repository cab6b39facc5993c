#pragma once
// `koralis --serve` started on a shop's folder, and a client that talks to it as a browser does:
// commands over one kept-alive connection, and the event stream that announces committed writes.
//
//   ServedShop server(dir);             // starts build/koralis --serve, reads its address
//   HttpClient client(server);
//   client.invoke("stock_products", {{"search", ""}});
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace koralis::bench {

// The koralis of the build this benchmark belongs to.
std::filesystem::path koralisBinary();

class ServedShop {
public:
    // `binary` is another build's koralis, to compare with (this build's by default).
    explicit ServedShop(const std::filesystem::path& dir, const std::filesystem::path& binary = koralisBinary());
    ~ServedShop();  // stops the server
    ServedShop(const ServedShop&) = delete;
    ServedShop& operator=(const ServedShop&) = delete;

    int port() const { return port_; }
    int pid() const { return pid_; }
    const std::string& token() const { return token_; }
    // The server's proportional memory (PSS), in megabytes.
    double pssMb() const;
    // The server's processor time so far (user and system), in milliseconds.
    double cpuMs() const;

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string token_;
};

class HttpClient {
public:
    explicit HttpClient(const ServedShop& server);
    ~HttpClient();
    // Runs a command and answers its value; exits the benchmark on a failure.
    nlohmann::json invoke(const std::string& command, const nlohmann::json& args = nlohmann::json::object());
    // The same, answering the body's text as it arrived (its last byte is the end of the exchange).
    std::string invokeText(const std::string& command, const nlohmann::json& args = nlohmann::json::object());

    // Reads the event stream until `onEvent` answers false, handing it each notice's tables.
    // Blocks: run it on a thread of its own.
    void listen(const std::function<bool(const std::vector<std::string>& tables)>& onEvent);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace koralis::bench
