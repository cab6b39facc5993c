#include "host/server/backup_endpoints.h"

#include <httplib.h>

#include <cstring>
#include <iostream>

#include "core/admin/backup_restore.h"
#include "core/admin/backup_writer.h"
#include "host/files/file_names.h"
#include "host/wire/answer_json.h"

namespace koralis::host {
namespace {

using nlohmann::json;

constexpr const char* CHECK_PATH = "/api/backup/check";
constexpr const char* RESTORE_PATH = "/api/backup/restore";

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(answerText(body), "application/json");
}

void refuse(httplib::Response& res, int status, ErrorKind kind, const std::string& text) {
    answer(res, status, {{"error", text}, {"kind", errorKindName(kind)}});
}

// A refusal before the body was read whole: the connection closes, so what is left of the body
// is never taken for the next request.
void refuseUnread(httplib::Response& res, int status, ErrorKind kind, const std::string& text) {
    res.set_header("Connection", "close");
    refuse(res, status, kind, text);
}

// Hands the document to the HTTP answer; a browser that went away stops the writing.
class DownloadSink : public ByteSink {
  public:
    struct Gone {};
    explicit DownloadSink(httplib::DataSink& sink) : sink_(sink) {}
    void write(std::string_view bytes) override {
        if (!sink_.write(bytes.data(), bytes.size())) throw Gone{};
    }

  private:
    httplib::DataSink& sink_;
};

class BackupEndpoints {
  public:
    explicit BackupEndpoints(Application& app) : app_(app) {}

    void download(const httplib::Request&, httplib::Response& res) {
        res.set_header(
            "Content-Disposition",
            "attachment; filename=\"" + backupDownloadName(utcDayText(nowInstant())) + "\"");
        // Plain bytes: nothing compresses a loopback stream of this size; the page names the
        // file's type when it saves it.
        res.set_chunked_content_provider(
            "application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                DownloadSink out(sink);
                try {
                    app_.exclusive([&] {
                        writeBackup(app_.store(), out, BackupLayout::BuildOrder, nowInstant());
                    });
                } catch (const DownloadSink::Gone&) {
                    return false;
                } catch (const std::exception& e) {
                    // The answer has begun: the browser sees a cut download, the cause goes here.
                    std::cerr << "koralis: backup download failed: " << e.what() << std::endl;
                    return false;
                }
                sink.done();
                return true;
            });
    }

    void upload(const httplib::Request& req, httplib::Response& res,
                const httplib::ContentReader& reader, bool restore) {
        // The server refused a body without its length already (browser_server.cpp).
        const auto length = req.get_header_value<std::uint64_t>("Content-Length");
        if (length > MAX_BACKUP_UPLOAD) {
            return refuseUnread(res, 413, ErrorKind::User,
                                "Ce fichier est trop volumineux pour être restauré.");
        }
        BackupDocument document(static_cast<std::size_t>(length));
        std::size_t received = 0;
        const bool whole = reader([&](const char* data, std::size_t size) {
            if (received + size > document.size()) return false;
            std::memcpy(document.data() + received, data, size);
            received += size;
            return true;
        });
        if (!whole || received != document.size()) {
            return refuseUnread(res, 400, ErrorKind::Argument,
                          "the backup upload ended before its Content-Length");
        }
        // As a browser reads a text file: a byte-order mark is not part of the text.
        document.skipByteOrderMark();
        try {
            if (!restore)
                return answer(res, 200, summaryJson(checkBackup(readBackupHead(document))));
            const TableCounts restored = app_.exclusive([&] {
                return restoreBackup(app_.store(), document, {}, [this](std::int64_t done, std::int64_t total) {
                    app_.reportProgress(RESTORE_WORK, done, total);
                });
            });
            answer(res, 200, {{"ok", true}, {"restored", countsJson(restored)}});
        } catch (const UserError& refusal) {
            refuse(res, 422, ErrorKind::User, refusal.what());
        } catch (const std::exception& e) {
            std::cerr << "koralis: " << req.path << " failed: " << e.what() << std::endl;
            refuse(res, 500, ErrorKind::Internal, "Erreur interne pendant la restauration.");
        }
    }

  private:
    Application& app_;
};

}  // namespace

bool isBackupUpload(const std::string& path) {
    return path == CHECK_PATH || path == RESTORE_PATH;
}

void addBackupEndpoints(httplib::Server& server, Application& app) {
    auto endpoints = std::make_shared<BackupEndpoints>(app);
    server.Get("/api/backup", [endpoints](const httplib::Request& req, httplib::Response& res) {
        endpoints->download(req, res);
    });
    for (const bool restore : {false, true}) {
        server.Post(restore ? RESTORE_PATH : CHECK_PATH,
                    httplib::Server::HandlerWithContentReader(
                        [endpoints, restore](const httplib::Request& req, httplib::Response& res,
                                             const httplib::ContentReader& reader) {
                            endpoints->upload(req, res, reader, restore);
                        }));
    }
}

}  // namespace koralis::host
