#include "host/server/kept_alive_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "host/server/socket_stream.h"

namespace koralis::host {
namespace {

// How often an idle connection looks whether the server stops or a newer connection needs its
// thread: the longest a connection can wait for a thread while the pool is full.
constexpr auto IDLE_SLICE = std::chrono::milliseconds(20);

// Set by the answer just written on this thread's connection when it says "Connection: close".
// A connection is served from start to end on one pool thread.
thread_local bool answerEndsConnection = false;

}  // namespace

KeptAliveServer::KeptAliveServer(Limits limits) : limits_(limits) {
    new_task_queue = [this] {
        auto* pool = new ConnectionPool(limits_.threads);
        pool_ = pool;
        return pool;
    };
    const std::string keepAlive =
        "timeout=" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limits_.idle).count());
    set_post_routing_handler([keepAlive](const httplib::Request&, httplib::Response& res) {
        answerEndsConnection = res.get_header_value("Connection") == "close";
        // The library announces its own keep-alive rule; this server's is the one above.
        res.headers.erase("Keep-Alive");
        if (!answerEndsConnection) res.set_header("Keep-Alive", keepAlive);
    });
}

bool KeptAliveServer::othersWaitForAThread() const {
    const ConnectionPool* pool = pool_;
    return pool && pool->crowded();
}

bool KeptAliveServer::awaitRequest(const SocketStream& stream, bool first) const {
    using Clock = std::chrono::steady_clock;
    // A new connection's client is about to send; only between requests is a connection idle.
    const auto limit = first ? std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::seconds(read_timeout_sec_) +
                                   std::chrono::microseconds(read_timeout_usec_))
                             : limits_.idle;
    const auto deadline = Clock::now() + limit;
    while (svr_sock_ != INVALID_SOCKET) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        switch (stream.awaitBytes(std::min(left, IDLE_SLICE))) {
            case SocketStream::Wait::Bytes: return true;
            case SocketStream::Wait::Failed: return false;
            case SocketStream::Wait::Quiet: break;
        }
        if (!first && othersWaitForAThread()) return false;
    }
    return false;
}

bool KeptAliveServer::process_and_close_socket(socket_t sock) {
    ++accepted_;
    const auto limit = [](time_t sec, time_t usec) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(sec) +
                                                                     std::chrono::microseconds(usec));
    };
    SocketStream stream(sock, limit(read_timeout_sec_, read_timeout_usec_),
                        limit(write_timeout_sec_, write_timeout_usec_));
    bool answered = false;
    for (bool first = true; awaitRequest(stream, first); first = false) {
        bool clientCloses = false;
        answerEndsConnection = false;
        answered = process_request(stream, false, clientCloses, nullptr);
        if (!answered || clientCloses || answerEndsConnection) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return answered;
}

}  // namespace koralis::host
