#include "host/startup/browser_mode.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <system_error>
#include <thread>

#include "host/security/secret.h"
#include "host/server/browser_server.h"

namespace koralis::host {
namespace {

// Written by the signal handler, read by the thread that stops the server. A handler rather than
// a blocked-signal wait: libraries start threads of their own before main, and a signal may land
// on any of them.
int stopPipe[2] = {-1, -1};

void onStopSignal(int) {
    const int saved = errno;
    const char byte = 1;
    (void)!::write(stopPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

int runBrowserMode(Application& app, std::span<const EmbeddedFile> page, int port) {
    BrowserServer server(app, page, randomSecret());
    server.bind(port);

    if (::pipe2(stopPipe, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    std::thread watcher([&server] {
        char byte;
        while (::read(stopPipe[0], &byte, 1) < 0 && errno == EINTR) {
        }
        server.stop();
    });

    std::cout << server.address() << std::endl;
    server.run();
    // Stopped from elsewhere (or the server failed): wake the watcher so it can be joined.
    onStopSignal(0);
    watcher.join();
    return 0;
}

}  // namespace koralis::host
