#pragma once
#include <span>

#include "core/api/application.h"
#include "host/resources/embedded_file.h"

namespace koralis::host {

// Serves the page and the commands on 127.0.0.1:port (0 = a free port), prints the address with
// its token as the only line on stdout, and runs until SIGINT or SIGTERM.
int runBrowserMode(Application& app, std::span<const EmbeddedFile> page, int port);

}  // namespace koralis::host
