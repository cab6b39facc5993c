#include "host/server/browser_server.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <stdexcept>

#include "host/files/host_commands.h"
#include "host/server/backup_endpoints.h"
#include "host/resources/page_files.h"
#include "host/security/secret.h"
#include "host/security/untrusted_json.h"
#include "host/server/connection_pool.h"
#include "host/server/event_hub.h"
#include "host/server/kept_alive_server.h"
#include "host/startup/process_memory.h"
#include "host/wire/answer_json.h"

namespace koralis::host {
namespace {

using nlohmann::json;
using HandlerResponse = httplib::Server::HandlerResponse;

constexpr std::string_view API_PREFIX = "/api/";
constexpr std::string_view EVENTS_PATH = "/api/events";

// Keep-alive comments let a stream notice a browser that went away.
constexpr auto STREAM_KEEP_ALIVE = std::chrono::seconds(15);
// A few threads wait for connections; more start while streams and kept-alive connections hold
// the first ones, and leave after a quiet while. Streams alone can hold at most a quarter; an
// idle connection waits five seconds for its next request (a browser keeps six per server),
// and gives its thread up sooner when the pool is full.
constexpr KeptAliveServer::Limits CONNECTIONS{{4, MAX_CONNECTIONS, std::chrono::seconds(10)},
                                              std::chrono::seconds(5)};

// A body whose length is not given before it comes could only be read to its end to be measured.
constexpr const char* LENGTH_REQUIRED =
    "La requête doit annoncer la longueur de son contenu (Content-Length) : un envoi par morceaux "
    "n'est pas accepté.";

int statusFor(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::Argument: return 400;
        case ErrorKind::User: return 422;
        case ErrorKind::Internal: return 500;
        // The page asks again if it still needs the answer.
        case ErrorKind::Superseded: return 409;
    }
    return 500;
}

void answerError(httplib::Response& res, int status, ErrorKind kind, const std::string& text) {
    res.status = status;
    res.set_content(answerText(json{{"error", text}, {"kind", errorKindName(kind)}}), "application/json");
}

// The JSON error for a refusal the library made by itself (an unreadable request line, a body
// over the limit, a path with no handler).
std::string libraryRefusalText(int status) {
    switch (status) {
        case 404: return "no such address";
        case 405: return "method not allowed here";
        case 413: return "the request body is larger than the server accepts";
        case 414: return "the request address is too long";
        default: return "the request could not be read (HTTP " + std::to_string(status) + ")";
    }
}

bool isJsonContentType(const std::string& value) {
    std::string type = value.substr(0, value.find(';'));
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }),
               type.end());
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type == "application/json";
}

// A header-safe file name: the plain ASCII form, plus the exact UTF-8 name (RFC 6266).
std::string attachmentHeader(const std::string& fileName) {
    std::string plain;
    std::string encoded;
    static constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned char c : fileName) {
        const bool printable = c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
        plain += printable ? static_cast<char>(c) : '_';
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return "attachment; filename=\"" + plain + "\"; filename*=UTF-8''" + encoded;
}

// The library compresses every text and JSON answer for a client that accepts Brotli or gzip, as
// Chromium does even on 127.0.0.1, and has no switch for it: 5 MB of JSON took 9 s with Brotli
// and 0.4 s plain. It decides from the request's Accept-Encoding alone, so the server forgets that
// header. The request is the library's own non-const object; this hook sees it as const only by
// its signature.
void forgetAcceptedEncodings(const httplib::Request& req) {
    const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
}

std::string describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

struct BrowserServer::Impl {
    Application& app;
    std::span<const EmbeddedFile> page;
    std::string token;
    KeptAliveServer server{CONNECTIONS};
    EventHub events;
    int port = 0;
    int listener = 0;
    int progressListener = 0;

    Impl(Application& a, std::span<const EmbeddedFile> p, std::string t)
        : app(a), page(p), token(std::move(t)) {
        listener = app.addChangeListener(
            [this](const std::vector<std::string>& tables) { events.publish(tables); });
        progressListener = app.addProgressListener([this](const nlohmann::json& progress) { events.publishProgress(progress); });
        configure();
        server.Post("/api/invoke", [this](const httplib::Request& req, httplib::Response& res) {
            handleCommand(req, res, false);
        });
        server.Post("/api/document", [this](const httplib::Request& req, httplib::Response& res) {
            handleCommand(req, res, true);
        });
        addBackupEndpoints(server, app);
        server.Get(std::string(EVENTS_PATH), [this](const httplib::Request& req, httplib::Response& res) {
            handleEvents(req, res);
        });
        server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            handlePage(req, res);
        });
    }

    ~Impl() {
        app.removeChangeListener(listener);
        app.removeProgressListener(progressListener);
    }

    void configure() {
        server.set_tcp_nodelay(true);
        // The library reads up to a backup's size; every other request is held to the smaller cap
        // on its headers (refuseOnHeaders).
        server.set_payload_max_length(MAX_BACKUP_UPLOAD);
        server.set_default_headers({{"X-Content-Type-Options", "nosniff"},
                                    {"Cache-Control", "no-store"}});
        // The library reads whatever follows a request on its connection as the next request. A
        // request answered without its body having been read whole (refused on its headers, cut
        // short, or a GET that carries one) therefore ends its connection with the answer.
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            forgetAcceptedEncodings(req);
            if (refuseOnHeaders(req, res)) {
                endConnection(res);
                return HandlerResponse::Handled;
            }
            if (!httplibReadsBody(req) && declaredLength(req) > 0) endConnection(res);
            return HandlerResponse::Unhandled;
        });
        // Refusals the library makes by itself get the same JSON body as ours.
        server.set_error_handler(httplib::Server::HandlerWithResponse(
            [](const httplib::Request&, httplib::Response& res) {
                if (!res.body.empty()) return HandlerResponse::Unhandled;
                answerError(res, res.status, ErrorKind::Argument, libraryRefusalText(res.status));
                endConnection(res);
                return HandlerResponse::Handled;
            }));
        // Without this the library answers 500 with the exception's text in a header.
        server.set_exception_handler(
            [](const httplib::Request& req, httplib::Response& res, std::exception_ptr failure) {
                std::cerr << "koralis: " << req.method << ' ' << req.path << " failed: "
                          << describe(failure) << std::endl;
                answerError(res, 500, ErrorKind::Internal, "Erreur interne du serveur.");
                endConnection(res);
            });
    }

    static void endConnection(httplib::Response& res) { res.set_header("Connection", "close"); }

    // The methods whose body the library reads before a handler runs.
    static bool httplibReadsBody(const httplib::Request& req) {
        return req.method == "POST" || req.method == "PUT" || req.method == "PATCH" || req.method == "DELETE";
    }

    // --- checks on the headers alone ------------------------------------------------------

    // True when the request is refused (the answer is then set). Runs before the body is read,
    // and the connection ends with the answer, so a refused request costs nothing however large
    // its body.
    bool refuseOnHeaders(const httplib::Request& req, httplib::Response& res) const {
        if (refuseForeign(req, res)) return true;
        // The library would read a chunked body, or one without a length, to its end whatever its
        // size; only a body that announces its length can be held to a limit before it comes.
        if (req.has_header("Transfer-Encoding") ||
            (httplibReadsBody(req) && !req.has_header("Content-Length"))) {
            answerError(res, 411, ErrorKind::Argument, LENGTH_REQUIRED);
            return true;
        }
        if (!req.path.starts_with(API_PREFIX)) return false;
        const bool tokenGiven = req.path == EVENTS_PATH ? sameSecret(req.get_param_value("token"), token)
                                                        : authorised(req);
        if (!tokenGiven) {
            answerError(res, 401, ErrorKind::Argument, "Jeton absent ou invalide.");
            return true;
        }
        // The library would read a body over the limit to the end before refusing it. Its own
        // limit is a backup's: only a backup upload may be larger than a command, and it refuses
        // a length it cannot take itself, in French, before reading (backup_endpoints.h).
        if (!isBackupUpload(req.path) && declaredLength(req) > MAX_REQUEST_BODY) {
            answerError(res, 413, ErrorKind::Argument, "the request body is larger than the server accepts");
            return true;
        }
        if (req.method == "POST" && !isJsonContentType(req.get_header_value("Content-Type"))) {
            answerError(res, 415, ErrorKind::Argument, "the request body must be application/json");
            return true;
        }
        return false;
    }

    static std::uint64_t declaredLength(const httplib::Request& req) {
        const std::string text = req.get_header_value("Content-Length");
        std::uint64_t length = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
        return error == std::errc() ? length : 0;
    }

    // DNS rebinding and cross-site requests: only this server's own names, and only pages
    // served by it, may talk to it.
    bool refuseForeign(const httplib::Request& req, httplib::Response& res) const {
        const std::string suffix = ":" + std::to_string(port);
        const std::string host = req.get_header_value("Host");
        if (host != "127.0.0.1" + suffix && host != "localhost" + suffix) {
            answerError(res, 403, ErrorKind::Argument, "Hôte refusé.");
            return true;
        }
        if (req.has_header("Origin")) {
            const std::string origin = req.get_header_value("Origin");
            if (origin != "http://127.0.0.1" + suffix && origin != "http://localhost" + suffix) {
                answerError(res, 403, ErrorKind::Argument, "Origine refusée.");
                return true;
            }
        }
        return false;
    }

    bool authorised(const httplib::Request& req) const {
        const std::string header = req.get_header_value("Authorization");
        constexpr std::string_view bearer = "Bearer ";
        if (!header.starts_with(bearer)) return false;
        return sameSecret(std::string_view(header).substr(bearer.size()), token);
    }

    // --- the endpoints ----------------------------------------------------------------------

    void handleCommand(const httplib::Request& req, httplib::Response& res, bool document) {
        json body;
        try {
            body = parseUntrustedJson(req.body);
        } catch (const UnreadableJson& e) {
            return answerError(res, 400, ErrorKind::Argument,
                               std::string("the request body is not readable JSON: ") + e.what());
        }
        if (!body.is_object() || !body.contains("command") || !body["command"].is_string()) {
            return answerError(res, 400, ErrorKind::Argument,
                               "the request body must be {\"command\": string, \"args\": object}");
        }
        const std::string command = body["command"];
        // The window's commands have no meaning here: the browser draws its own boxes and
        // downloads files itself.
        if (isHostOnlyCommand(command)) {
            return answerError(res, 400, ErrorKind::Argument, "unknown command \"" + command + "\"");
        }
        if (document && !command.ends_with("_document")) {
            return answerError(res, 400, ErrorKind::Argument,
                               "\"" + command + "\" is not a document command");
        }
        const json args = body.contains("args") ? std::move(body["args"]) : json(nullptr);
        body = nullptr;
        CommandOutcome outcome = app.invoke(command, args);
        if (!outcome.ok) return answerError(res, statusFor(outcome.kind), outcome.kind, outcome.error);
        if (document) return answerDocument(res, command, outcome.value);
        std::string text = answerText(std::move(outcome.value));
        const std::size_t size = text.size();
        res.set_content(std::move(text), "application/json");
        releaseMemoryAfter(size);
    }

    static void answerDocument(httplib::Response& res, const std::string& command, const json& value) {
        const bool wellFormed = value.is_object() && value.contains("fileName") &&
                                value["fileName"].is_string() && value.contains("mimeType") &&
                                value["mimeType"].is_string() && value.contains("bytes") &&
                                value["bytes"].is_binary();
        if (!wellFormed) {
            std::cerr << "koralis: " << command << " did not answer {fileName, mimeType, bytes}\n";
            return answerError(res, 500, ErrorKind::Internal,
                               "Erreur interne pendant « " + command + " ».");
        }
        const auto& bytes = value["bytes"].get_binary();
        res.set_header("Content-Disposition", attachmentHeader(value["fileName"]));
        res.set_content(std::string(bytes.begin(), bytes.end()), value["mimeType"].get<std::string>());
    }

    void handleEvents(const httplib::Request&, httplib::Response& res) {
        auto subscription = events.subscribe(MAX_EVENT_STREAMS);
        if (!subscription) {
            return answerError(res, 503, ErrorKind::Internal,
                               "Trop d'onglets ouverts sur ZUZORIZ KORALIS : fermez-en un.");
        }
        res.set_chunked_content_provider(
            "text/event-stream",
            [subscription, first = true](std::size_t, httplib::DataSink& sink) mutable {
                if (first) {
                    first = false;
                    const std::string hello = ": connected\n\n";
                    return sink.write(hello.data(), hello.size());
                }
                const auto event = subscription->next(STREAM_KEEP_ALIVE);
                if (subscription->closed()) {
                    sink.done();
                    return true;
                }
                const std::string chunk = event ? *event : ": keep-alive\n\n";
                return sink.write(chunk.data(), chunk.size());
            },
            [this, subscription](bool) { events.unsubscribe(subscription); });
    }

    void handlePage(const httplib::Request& req, httplib::Response& res) {
        if (req.path.starts_with(API_PREFIX)) {
            return answerError(res, 405, ErrorKind::Argument,
                               "commands are POST requests with an application/json body");
        }
        try {
            auto file = findPageFile(page, req.path);
            if (!file) return answerError(res, 404, ErrorKind::Argument, "page absente");
            res.set_content(std::move(file->body), file->contentType);
        } catch (const std::exception& e) {
            std::cerr << "koralis: serving " << req.path << ": " << e.what() << '\n';
            answerError(res, 500, ErrorKind::Internal, "page illisible");
        }
    }
};

BrowserServer::BrowserServer(Application& app, std::span<const EmbeddedFile> page, std::string token)
    : impl_(std::make_unique<Impl>(app, page, std::move(token))) {}

BrowserServer::~BrowserServer() { stop(); }

int BrowserServer::bind(int port) {
    const bool bound = port == 0 ? (impl_->port = impl_->server.bind_to_any_port("127.0.0.1")) > 0
                                 : impl_->server.bind_to_port("127.0.0.1", impl_->port = port);
    if (!bound) {
        throw std::runtime_error("impossible d'écouter sur 127.0.0.1:" + std::to_string(port));
    }
    return impl_->port;
}

std::string BrowserServer::address() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/?token=" + impl_->token;
}

void BrowserServer::run() { impl_->server.listen_after_bind(); }

std::size_t BrowserServer::acceptedConnections() const { return impl_->server.acceptedConnections(); }

void BrowserServer::stop() {
    impl_->events.close();
    impl_->server.stop();
}

}  // namespace koralis::host
