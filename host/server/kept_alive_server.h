#pragma once
// The HTTP server under the browser mode, with connections kept alive within bounds.
//
// A new connection per request costs a keystroke a good part of its time on loopback (the
// handshake, a thread handed the connection, the socket's slow start), so a connection serves
// request after request. It is bounded three ways:
//   - connections are served by ConnectionPool's threads, at most `threads.most` at once;
//   - a connection waits at most `idle` for its next request, then ends;
//   - an idle connection ends at once when a newer one waits for a thread: a full pool is made
//     of idle connections only while nobody else needs it, so an event stream or a command is
//     never left waiting behind them.
//
// An answer carrying "Connection: close" ends its connection. Every refusal made before the
// body was read says so: the unread body must never be taken for the next request.
//
// The library reads every request on a connection through its own loop, which knows neither
// the pool nor the refusals; this class replaces that loop (process_and_close_socket) and leaves
// the reading of each request to the library.
#include <atomic>
#include <chrono>
#include <cstddef>

#include <httplib.h>

#include "host/server/connection_pool.h"

namespace koralis::host {

class KeptAliveServer : public httplib::Server {
public:
    struct Limits {
        ConnectionPool::Limits threads;
        std::chrono::milliseconds idle;  // the longest wait for a connection's next request
    };

    explicit KeptAliveServer(Limits limits);

    // Connections accepted since the start (requests over kept-alive connections do not count).
    std::size_t acceptedConnections() const { return accepted_; }

private:
    bool process_and_close_socket(socket_t sock) override;
    // Whether the connection should read its next request; `first` for a connection's first one.
    bool awaitRequest(const class SocketStream& stream, bool first) const;
    bool othersWaitForAThread() const;

    const Limits limits_;
    std::atomic<ConnectionPool*> pool_{nullptr};
    std::atomic<std::size_t> accepted_{0};
};

}  // namespace koralis::host
