#pragma once
// The browser mode's backup and restore, which cannot be commands: a backup of several hundred
// megabytes is streamed to the browser as the core writes it, and a file to restore arrives as
// an upload written straight into the reader's buffer (one copy, no JSON tree).
//
//   GET  /api/backup            the shop's backup, as the page's download lays it out
//   POST /api/backup/check      body: a backup file → {exportedAt, records: {table: n}}
//   POST /api/backup/restore    body: a backup file → {ok, restored: {table: n}}
//
// The server checks the token (Authorization: Bearer), the host and the content type on the
// headers before any byte of a body is read, as for every /api/ address (browser_server.cpp).
// An upload without a Content-Length is refused there too (411). These handlers then refuse,
// still before the body, an upload above MAX_BACKUP_UPLOAD (413, in French). Refusals are {"error", "kind"} as for
// /api/invoke: 422 with the French text for a file that is not a backup or not JSON, 500 for
// anything else.
#include <cstddef>
#include <string>

#include "core/api/application.h"

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace koralis::host {

// The largest backup the browser may send; every other request keeps MAX_REQUEST_BODY.
inline constexpr std::size_t MAX_BACKUP_UPLOAD = std::size_t{2} << 30;

bool isBackupUpload(const std::string& path);

void addBackupEndpoints(httplib::Server& server, Application& app);

}  // namespace koralis::host
