#include "host/server/socket_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace koralis::host {
namespace {

// Requests and their headers are read a few bytes at a time by the library; one system call per
// this many bytes instead.
constexpr std::size_t READ_AHEAD = 4096;

// Answers poll's count: above 0 when `events` came, 0 after `limit`, below 0 on a failure.
int waitFor(socket_t sock, short events, std::chrono::milliseconds limit) {
    pollfd watched{sock, events, 0};
    int ready;
    do {
        ready = ::poll(&watched, 1, static_cast<int>(limit.count()));
    } while (ready < 0 && errno == EINTR);
    return ready;
}

void describe(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

SocketStream::SocketStream(socket_t sock, std::chrono::milliseconds readLimit, std::chrono::milliseconds writeLimit)
    : sock_(sock), readLimit_(readLimit), writeLimit_(writeLimit) {
    // An answer's head and body are written apart: on a kept connection the body must not wait
    // for the client's delayed acknowledgement of the head.
    const int on = 1;
    ::setsockopt(sock_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool SocketStream::is_readable() const {
    return readAt_ < readAhead_.size() || waitFor(sock_, POLLIN, readLimit_) > 0;
}

bool SocketStream::is_writable() const {
    if (waitFor(sock_, POLLOUT, writeLimit_) <= 0) return false;
    // A client that went away makes the socket readable with nothing to read.
    if (waitFor(sock_, POLLIN, std::chrono::milliseconds(0)) == 0) return true;
    char probe;
    return ::recv(sock_, &probe, 1, MSG_PEEK) > 0;
}

ssize_t SocketStream::read(char* ptr, std::size_t size) {
    if (readAt_ < readAhead_.size()) {
        const std::size_t taken = std::min(size, readAhead_.size() - readAt_);
        std::memcpy(ptr, readAhead_.data() + readAt_, taken);
        readAt_ += taken;
        return static_cast<ssize_t>(taken);
    }
    if (waitFor(sock_, POLLIN, readLimit_) <= 0) return -1;
    const bool direct = size >= READ_AHEAD;
    if (!direct) readAhead_.resize(READ_AHEAD);
    ssize_t got;
    do {
        got = ::recv(sock_, direct ? ptr : readAhead_.data(), direct ? size : READ_AHEAD, 0);
    } while (got < 0 && errno == EINTR);
    if (direct) return got;
    readAhead_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    readAt_ = 0;
    return got <= 0 ? got : read(ptr, size);
}

ssize_t SocketStream::write(const char* ptr, std::size_t size) {
    if (waitFor(sock_, POLLOUT, writeLimit_) <= 0) return -1;
    ssize_t sent;
    do {
        sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void SocketStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) describe(address, ip, port);
}

void SocketStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) describe(address, ip, port);
}

SocketStream::Wait SocketStream::awaitBytes(std::chrono::milliseconds limit) const {
    if (readAt_ < readAhead_.size()) return Wait::Bytes;
    const int ready = waitFor(sock_, POLLIN, limit);
    return ready > 0 ? Wait::Bytes : ready == 0 ? Wait::Quiet : Wait::Failed;
}

}  // namespace koralis::host
