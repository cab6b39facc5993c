#pragma once
// The browser mode's backup and restore, which cannot be commands: a backup of several hundred
// megabytes is streamed to the browser as the core writes it, and a file to restore arrives as
// an upload written straight into the reader's buffer (one copy, no JSON tree).
//
//   GET  /api/backup            the shop's backup, as the page's download lays it out
//   POST /api/backup/check      body: a backup file → {exportedAt, records: {table: n}}
//   POST /api/backup/restore    body: a backup file → {ok, restored: {table: n}}
//
// The token (Authorization: Bearer) is checked on the headers before any byte of a body is
// read. Refusals are {"error", "kind"} as for /api/invoke: 401 without the token, 411 without a
// Content-Length, 413 above MAX_BACKUP_UPLOAD, 422 with the French text for a file that is not a
// backup or not JSON, 500 for anything else.
#include <cstddef>
#include <functional>
#include <string>

#include "core/api/application.h"

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace koralis::host {

// The largest backup the browser may send; other requests keep the server's smaller cap.
inline constexpr std::size_t MAX_BACKUP_UPLOAD = std::size_t{2} << 30;

bool isBackupUpload(const std::string& path);

void addBackupEndpoints(httplib::Server& server, Application& app,
                        std::function<bool(const httplib::Request&)> authorised);

}  // namespace koralis::host
