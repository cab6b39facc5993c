#pragma once
// One accepted connection of the browser mode as the HTTP library reads and writes it, kept for
// the connection's whole life: bytes read ahead of one request stay for the next one, and the
// connection can wait for its next request in short slices (kept_alive_server.h).
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include <httplib.h>

namespace koralis::host {

class SocketStream : public httplib::Stream {
public:
    // `sock` stays open when the stream ends: its owner closes it.
    SocketStream(socket_t sock, std::chrono::milliseconds readLimit, std::chrono::milliseconds writeLimit);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

    enum class Wait { Bytes, Quiet, Failed };
    // Whether the client sent something (or closed its side) within `limit`. Bytes already read
    // ahead count at once.
    Wait awaitBytes(std::chrono::milliseconds limit) const;

private:
    socket_t sock_;
    std::chrono::milliseconds readLimit_;
    std::chrono::milliseconds writeLimit_;
    std::vector<char> readAhead_;
    std::size_t readAt_ = 0;
};

}  // namespace koralis::host
