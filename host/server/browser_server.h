#pragma once
// The browser mode: the embedded page and the command table behind an HTTP server that listens
// on 127.0.0.1 only, for a browser on this machine and for the end-to-end tests.
//
//   GET  /anything             the page (same lookup as the window's scheme)
//   POST /api/invoke           {"command", "args"} → the command's JSON result, or
//                              {"error", "kind"} with 400 / 422 / 500
//   POST /api/document         same body → the document's bytes as a download
//   GET  /api/events?token=…   Server-Sent Events, one `data: {"tables": [...]}` per commit
//   /api/backup…               the backup's download and uploads (backup_endpoints.h)
//
// Every /api request carries the per-launch token (Authorization: Bearer, or the query for the
// event stream, which EventSource cannot give headers to). Requests naming another Host
// (DNS rebinding) or coming from another Origin are refused. Those checks, and the body's type,
// are made on the headers alone, before a byte of the body is read.
//
// Connections are kept alive within bounds (kept_alive_server.h); a request whose body comes
// without its length (chunked, or none given) is refused with 411.
//
// Every answer is uncompressed (compressing on loopback costs far more than it saves), and every
// refusal or failure is a JSON {"error", "kind"} body; no exception text goes into a header.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "core/api/application.h"
#include "host/resources/embedded_file.h"

namespace koralis::host {

// The largest command a page sends; backups have their own endpoints and cap
// (backup_endpoints.h).
inline constexpr std::size_t MAX_REQUEST_BODY = 256u * 1024u * 1024u;
// Open event streams (one per tab) beyond which a new one is refused with 503, so that streams
// can never hold every connection thread.
inline constexpr std::size_t MAX_EVENT_STREAMS = 32;
// Connections served at once (idle kept-alive ones give way to newer ones, kept_alive_server.h).
inline constexpr std::size_t MAX_CONNECTIONS = 4 * MAX_EVENT_STREAMS;

class BrowserServer {
public:
    BrowserServer(Application& app, std::span<const EmbeddedFile> page, std::string token);
    ~BrowserServer();

    // Binds 127.0.0.1:port (0 = any free port) and answers the port. Throws when it cannot.
    int bind(int port);
    // "http://127.0.0.1:PORT/?token=TOKEN"
    std::string address() const;
    // Serves until stop() (from another thread or a signal watcher).
    void run();
    void stop();
    // Connections accepted so far: several requests may travel over one.
    std::size_t acceptedConnections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace koralis::host
